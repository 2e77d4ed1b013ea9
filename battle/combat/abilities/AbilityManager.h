#pragma once

#include "battle/combat/abilities/Ability.h"

namespace Kestrix {

/// Holds, selects, launches and updates the player's abilities. Without one in the scene there are none.
class AbilityManager : public Engine::Component {
public:
    static constexpr int NoSelection = -99;

    static void Describe(Engine::Type<AbilityManager>& type);

    static Ref<AbilityManager> GetInstance() { return instance; }
    static List<Ref<Ability>> GetAbilityList();
    static int GetAbilityCount();
    static int GetSelectID();
    static Ref<Ability> GetSelectedAbility();

    static void SetupAbility(const List<int>& abIDlist, bool enableAll, Ref<Unit> srcUnit);
    /// By index.
    static void Select(int newID);
    /// In place of the ability whose id is `replaceID`, else at the end; then selects it.
    static void AddAbility(Ref<Unit> srcUnit, int abID, int replaceID);

    // A negative index is the selected ability.
    static std::string IsAbilityReady(int index);
    static void LaunchAbility(int index);
    /// Aimed through the pointer where its type allows. It always pays, whatever `useCostNCD` says, and needs no
    /// manager.
    static void LaunchAbility(Ref<Ability> ability, bool useCostNCD);
    /// Launches a clone that nobody updates, so only what happens at once takes place; its launch objects still end
    /// in time.
    static void TriggerAbility(Ref<Unit> srcUnit, int ID);

    static inline Ref<AbilityManager> instance;

    List<Ref<Ability>> abilityList;
    int selectedID = NoSelection;

private:
    static Ref<Ability> AbilityAt(int index);

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

    /// Each of them leaves this manager, which updates it no more.
    static void LetGo(const List<Ref<Ability>>& abilities);
};

} // namespace Kestrix
