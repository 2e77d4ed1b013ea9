#pragma once

#include "battle/combat/abilities/Ability.h"

namespace Kestrix {

/// The ability definitions: the asset "AbilityDB". Without one, nothing is found.
class Ability_DB : public Engine::Asset {
public:
    static void Describe(Engine::Type<Ability_DB>& type);

    static Ref<Ability_DB> LoadDB(ResModuleUtility& utility);
    /// Loads it unless it is loaded.
    static void Init(Ref<ResModuleUtility> utility);
    static Ref<Ability_DB> LoadDBInEditor() { return nullptr; }
    static Ref<Ability> CloneItem(int ID, Ref<Unit> srcUnit);
    static List<Ref<Ability>> CloneAll(Ref<Unit> srcUnit);
    static void Preload(ResModuleUtility& utility, const List<int>& idList);
    static void TestPreloadAll(ResModuleUtility& utility);
    static void UnloadAll();

    /// -1 when there is none.
    int GetAbilityIndex(int ID) const;

    static inline Ref<Ability_DB> instance;

    List<Ref<Ability>> abilityList;
    List<Ref<Ability>> cloneList; ///< Every clone since the last unload.
};

/// An asset that holds a single definition. The battle does not read it.
class AbilitySO : public Engine::Asset {
public:
    static void Describe(Engine::Type<AbilitySO>& type);

    Ref<Ability> ab;
};

} // namespace Kestrix
