/*
 * Asks the scene system, when the component starts, to keep the owning object.
 */
#include "foundation/utilities/DontDestroyGameObject.h"

#include "engine/Engine.h"
#include "engine/scene/Scenes.h"

ENGINE_TYPE(DontDestroyGameObject, Engine::Component);

void DontDestroyGameObject::OnStart()
{
    Engine::Scenes::KeepAcrossLoads(Owner());
}
