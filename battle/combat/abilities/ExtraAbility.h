#pragma once

#include "battle/combat/abilities/AbilityAction.h"

namespace Kestrix {

/// A further attack chained behind an ability. It costs nothing, and types beyond Shoot do nothing.
class ExtraAbility : public Engine::Object, public AbilityAction {
public:
    static void Describe(Engine::Type<ExtraAbility>& type);

    Ref<ExtraAbility> Clone() const;
    void Preload(ResModuleUtility& utility);
    void Deref() { DerefAction(); }
    void Init() {}

    /// `delayOffset` holds back everything but the sounds.
    void Activate(int ID, const Ref<Unit>& srcUnit, Vector3 applyPos, bool useCostNCD, Ref<Unit> unit,
                  float delayOffset);
    void Update(const Ref<Unit>& srcUnit, Vector3 applyPos);
    void Pause(float stun) { PauseAction(stun); }
    void Interrupt();
    /// See Ability::LetGo.
    void LetGo() { LetLaunchObjectsAndWarningRunOut(); }
    void ApplyAttack(const Ref<Unit>& srcUnit, Vector3 applyPos);
    void ShootSO(const Ref<Unit>& srcUnit, Vector3 applyPos, bool relative, int slot, bool temporarily,
                 Vector3 posOffset, Vector3 rotOffset);

    int abilityID = 0; ///< Of the owning ability.
};

} // namespace Kestrix
