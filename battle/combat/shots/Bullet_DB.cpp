/*
 * Registers an asset type with the engine's type system and drops the shared static reference when
 * the engine runs its reset hooks, so none survives one.
 */
#include "battle/combat/shots/Bullet_DB.h"

#include "battle/combat/shots/ShootObjectBase.h"

namespace Kestrix {

ENGINE_TYPE(Bullet_DB, Engine::Asset);

static const Engine::ResetHook reset([] { Bullet_DB::instance = nullptr; });

void Bullet_DB::Describe(Engine::Type<Bullet_DB>& type)
{
    type.StaticField("instance", &instance)
        .Field("objList", &Bullet_DB::objList)
        .Field("bulletList", &Bullet_DB::bulletList)
        .StaticMethod("LoadDBInEditor", &Bullet_DB::LoadDBInEditor);
}

} // namespace Kestrix
