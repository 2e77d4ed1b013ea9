/*
 * Loads the weapon templates once, on the first Init that is given a loader, and keeps them in a
 * static that GetPrefab searches by ID. Until that load succeeds, Init answers null and so does
 * GetPrefab; a failed load leaves the static null, so a later Init tries again.
 */
#include "battle/combat/weapons/Weapon_DB.h"

#include "battle/combat/support/Definitions.h"
#include "battle/combat/weapons/Weapon.h"
#include "content/resources/ResModuleUtility.h"

namespace Kestrix {

ENGINE_TYPE(Weapon_DB, Engine::Asset);

static const Engine::ResetHook reset([] { Weapon_DB::instance = nullptr; });

void Weapon_DB::Describe(Engine::Type<Weapon_DB>& type)
{
    type.StaticField("instance", &instance)
        .Field("objList", &Weapon_DB::objList)
        .Field("weaponList", &Weapon_DB::weaponList)
        .StaticMethod("Init", &Weapon_DB::Init)
        .StaticMethod("LoadDBInEditor", &Weapon_DB::LoadDBInEditor)
        .StaticMethod("GetPrefab", &Weapon_DB::GetPrefab);
}

Ref<Weapon_DB> Weapon_DB::Init(Ref<ResModuleUtility> utility)
{
    if (!instance)
        instance = utility ? Engine::Cast<Weapon_DB>(utility->LoadObject("WeaponDB", false)) : nullptr;
    return instance;
}

Ref<Weapon> Weapon_DB::GetPrefab(int ID)
{
    return instance ? Definitions::Find(instance->weaponList, ID) : nullptr;
}

} // namespace Kestrix
