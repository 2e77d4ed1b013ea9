/*
 * Finds effect definitions by number and makes the clones that units carry. All lookups go through
 * the static instance and give -1 or null while it is not set. PreloadAll must run before cloning,
 * since a clone shows only what its definition had loaded.
 */
#include "battle/combat/effects/Effect_DB.h"

#include "battle/combat/support/Definitions.h"
#include "battle/core/units/Unit.h"
#include "content/resources/ResModuleUtility.h"

namespace Kestrix {

ENGINE_TYPE(Effect_DB);

// The static reference would otherwise keep the old database across a reset.
static const Engine::ResetHook reset([] { Effect_DB::instance = nullptr; });

void Effect_DB::Describe(Engine::Type<Effect_DB>& type)
{
    type.Constructor<>()
        .StaticField("instance", &instance)
        .Field("effectList", &Effect_DB::effectList)
        .Field("cloneList", &Effect_DB::cloneList, Engine::ScriptOnly)
        .StaticMethod("GetEffectIndex", &Effect_DB::GetEffectIndex)
        .StaticMethod("GetItem", &Effect_DB::GetItem)
        .StaticMethod("CloneItem", &Effect_DB::CloneItem)
        .StaticMethod("PreloadAll", &Effect_DB::PreloadAll)
        .StaticMethod("UnloadAll", &Effect_DB::UnloadAll);
}

int Effect_DB::GetEffectIndex(int ID)
{
    return instance ? Definitions::IndexOf(instance->effectList, ID) : -1;
}

Ref<Effect> Effect_DB::GetItem(int sn)
{
    return instance ? Definitions::Find(instance->effectList, sn) : nullptr;
}

Ref<Effect> Effect_DB::CloneItem(int sn, Ref<Unit> caster, Ref<Unit> owner)
{
    const Ref<Effect> definition = GetItem(sn);
    // Callers must expect null for an unknown number.
    if (!definition)
        return nullptr;
    Ref<Effect> clone = definition->Clone();
    // The units are set at once because computed properties are worked out from both of them.
    clone->caster = std::move(caster);
    clone->owner = std::move(owner);
    return clone;
}

void Effect_DB::PreloadAll(ResModuleUtility& utility)
{
    if (!instance)
        return;
    for (const Ref<Effect>& definition : instance->effectList)
        if (definition)
            definition->Preload(utility);
}

void Effect_DB::UnloadAll()
{
    // Only the lists are handed over; the database itself stays in the instance.
    if (instance)
        Definitions::Unload(instance->effectList, instance->cloneList);
}

} // namespace Kestrix
