#pragma once

#include "battle/core/support/BattleRecords.h"
#include "engine/Engine.h"

namespace Engine {
class Animator;
}

namespace Kestrix {

class Unit;

/// Alternates between an active and an inactive phase, and gives effects to the units inside its relay colliders.
class Kex_Trap : public Engine::Component {
public:
    static void Describe(Engine::Type<Kex_Trap>& type);

    // For the relay colliders.
    void OnAITriggerEnter(Engine::Collider& other);
    void OnAITriggerStay(Engine::Collider& other);
    void OnAITriggerExit(Engine::Collider& other);
    /// Reaches those whose contact cooldown, which they share with other sources, has run out.
    void OnContact(const List<Ref<Unit>>& units);

    float startDelay = 0;
    float activeDuration = 1; ///< 0 or less: never active.
    float cooldown = 0;       ///< Even 0 gives one inactive frame.
    List<Ref<Engine::SceneObject>> activeObjects;
    Ref<Engine::Animator> _animator;
    std::string enableTrigger;
    std::string disableTrigger;
    bool selfDestruct = false;
    float selfDestructDuration = 5; ///< From the end of the start delay.
    bool contactTriggerEffect = false;
    List<Ref<Engine::Collider>> enableColliders;
    float contactCooldown = 1;
    List<ContackEffect> contactEffects;

private:
    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override { triggerUnits.Clear(); }
    void StepPhase();
    void Activate(bool active);

    float _curTime = 0; ///< Left of the start delay or the phase.
    bool _pastDelay = false;
    bool _active = false;
    float lifeTime = 0;
    List<Ref<Unit>> triggerUnits;
};

} // namespace Kestrix
