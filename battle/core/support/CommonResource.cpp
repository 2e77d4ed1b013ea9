/*
 * Publishes a scene component through the static `instance`, which stays null until OnStart has
 * run and goes back to null whenever the engine's reset hook fires.
 */
#include "battle/core/support/CommonResource.h"

#include "engine/graphics/Material.h"

namespace Kestrix {

ENGINE_TYPE(CommonResource, Engine::Component);

static const Engine::ResetHook reset([] { CommonResource::instance = nullptr; });

void CommonResource::Describe(Engine::Type<CommonResource>& type)
{
    type.StaticField("instance", &instance).Field("boldMaterial", &CommonResource::boldMaterial);
}

void CommonResource::OnStart()
{
    instance = this;
}

} // namespace Kestrix
