/*
 * Finds ability definitions by id in one loaded asset and hands out clones of them, each bound to
 * a source unit. Init has to load the asset first; until then the lookups work on an empty list,
 * so CloneItem returns null and CloneAll returns nothing. Preloading works on the definitions
 * themselves, not on clones.
 */
#include "battle/combat/abilities/Ability_DB.h"

#include "battle/combat/support/Definitions.h"
#include "battle/core/units/Unit.h"
#include "content/resources/ResModuleUtility.h"

namespace Kestrix {

namespace {

const Engine::ResetHook reset([] { Ability_DB::instance = nullptr; });

List<Ref<Ability>> AllDefinitions()
{
    // The empty list lets the callers loop and search without checking for a missing asset.
    return Ability_DB::instance ? Ability_DB::instance->abilityList : List<Ref<Ability>>();
}

} // namespace

ENGINE_TYPE(Ability_DB, Engine::Asset);
ENGINE_TYPE(AbilitySO, Engine::Asset);

void Ability_DB::Describe(Engine::Type<Ability_DB>& type)
{
    type.StaticField("instance", &instance)
        .Field("abilityList", &Ability_DB::abilityList)
        .Field("cloneList", &Ability_DB::cloneList, Engine::ScriptOnly)
        .StaticMethod("LoadDB", &Ability_DB::LoadDB)
        .StaticMethod("Init", &Ability_DB::Init)
        .StaticMethod("LoadDBInEditor", &Ability_DB::LoadDBInEditor)
        .StaticMethod("CloneItem", &Ability_DB::CloneItem)
        .StaticMethod("CloneAll", &Ability_DB::CloneAll)
        .StaticMethod("Preload", &Ability_DB::Preload)
        .StaticMethod("TestPreloadAll", &Ability_DB::TestPreloadAll)
        .StaticMethod("UnloadAll", &Ability_DB::UnloadAll)
        .Method("GetAbilityIndex", &Ability_DB::GetAbilityIndex);
}

void AbilitySO::Describe(Engine::Type<AbilitySO>& type)
{
    type.Field("ab", &AbilitySO::ab, Engine::TemplateOnly);
}

Ref<Ability_DB> Ability_DB::LoadDB(ResModuleUtility& utility)
{
    return Engine::Cast<Ability_DB>(utility.LoadObject("AbilityDB", false));
}

void Ability_DB::Init(Ref<ResModuleUtility> utility)
{
    // A loaded asset is kept, so repeated calls cost nothing. If the load gave null, the next call
    // tries again.
    if (!instance && utility)
        instance = LoadDB(*utility);
}

Ref<Ability> Ability_DB::CloneItem(int ID, Ref<Unit> srcUnit)
{
    const Ref<Ability> definition = Definitions::Find(AllDefinitions(), ID);
    // An unknown id gives null, which callers have to check for.
    return definition ? definition->Clone(std::move(srcUnit)) : nullptr;
}

List<Ref<Ability>> Ability_DB::CloneAll(Ref<Unit> srcUnit)
{
    List<Ref<Ability>> clones;
    // Empty entries are skipped, so positions can differ: from A, empty, B, the clone of B is at
    // index 1 while its definition is at 2. The unit is not moved here as in CloneItem, because
    // each further clone needs it too.
    for (const Ref<Ability>& definition : AllDefinitions())
        if (definition)
            clones.Add(definition->Clone(srcUnit));
    return clones;
}

void Ability_DB::Preload(ResModuleUtility& utility, const List<int>& idList)
{
    // Ids without a definition are passed over, so one bad id does not hold up the rest.
    for (const int id : idList)
        if (const Ref<Ability> definition = Definitions::Find(AllDefinitions(), id))
            definition->Preload(utility);
}

void Ability_DB::TestPreloadAll(ResModuleUtility& utility)
{
    List<int> ids;
    for (const Ref<Ability>& definition : AllDefinitions())
        if (definition)
            ids.Add(definition->ID);
    Preload(utility, ids);
}

void Ability_DB::UnloadAll()
{
    // The instance itself stays set, so a later Init does not load the asset again.
    if (instance)
        Definitions::Unload(instance->abilityList, instance->cloneList);
}

int Ability_DB::GetAbilityIndex(int ID) const
{
    return Definitions::IndexOf(abilityList, ID);
}

} // namespace Kestrix
