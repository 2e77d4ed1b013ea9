/*
 * Looks up charge attack definitions by id in one loaded asset and hands out clones of them. Init
 * has to succeed first: without an instance, Preload and UnloadAll do nothing and CloneItem
 * returns null. Preload belongs before CloneItem, because a clone copies the template reference
 * its definition holds at that moment. UnloadAll keeps the definitions, so they can be preloaded
 * again.
 */
#include "battle/combat/weapons/ChargeAttack_DB.h"

#include "battle/combat/support/Definitions.h"
#include "content/resources/ResModuleUtility.h"

namespace Kestrix {

namespace {

const Engine::ResetHook reset([] { ChargeAttack_DB::instance = nullptr; });

// Null stands for a missing database as well as an unknown id, so callers need one check.
Ref<ChargeAttack> Definition(int id)
{
    return ChargeAttack_DB::instance ? Definitions::Find(ChargeAttack_DB::instance->attackList, id) : nullptr;
}

} // namespace

ENGINE_TYPE(ChargeAttack_DB, Engine::Asset);

void ChargeAttack_DB::Describe(Engine::Type<ChargeAttack_DB>& type)
{
    type.StaticField("instance", &instance)
        .Field("efxOffset", &ChargeAttack_DB::efxOffset)
        .Field("chargingEfx", &ChargeAttack_DB::chargingEfx)
        .Field("chargeFinishEfx", &ChargeAttack_DB::chargeFinishEfx)
        .Field("attackList", &ChargeAttack_DB::attackList)
        .Field("cloneList", &ChargeAttack_DB::cloneList, Engine::ScriptOnly)
        .StaticMethod("LoadDB", &ChargeAttack_DB::LoadDB)
        .StaticMethod("Init", &ChargeAttack_DB::Init)
        .StaticMethod("Preload", &ChargeAttack_DB::Preload)
        .StaticMethod("CloneItem", &ChargeAttack_DB::CloneItem)
        .StaticMethod("UnloadAll", &ChargeAttack_DB::UnloadAll);
}

Ref<ChargeAttack_DB> ChargeAttack_DB::LoadDB(ResModuleUtility& utility)
{
    return Engine::Cast<ChargeAttack_DB>(utility.LoadObject("ChargeAttackDB", false));
}

void ChargeAttack_DB::Init(Ref<ResModuleUtility> utility)
{
    // A load that yields null leaves instance empty, and the next Init tries again.
    if (!instance && utility)
        instance = LoadDB(*utility);
}

void ChargeAttack_DB::Preload(ResModuleUtility& utility, int id)
{
    if (const Ref<ChargeAttack> definition = Definition(id))
        definition->Preload(utility);
}

Ref<ChargeAttack> ChargeAttack_DB::CloneItem(int ID)
{
    const Ref<ChargeAttack> definition = Definition(ID);
    // Clone enters the new object in cloneList itself.
    return definition ? definition->Clone() : nullptr;
}

void ChargeAttack_DB::UnloadAll()
{
    if (instance)
        Definitions::Unload(instance->attackList, instance->cloneList);
}

} // namespace Kestrix
