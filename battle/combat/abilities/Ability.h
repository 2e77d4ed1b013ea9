#pragma once

#include "battle/combat/abilities/ExtraAbility.h"
#include "battle/core/support/Item.h"

namespace Kestrix {

class AbilityEffect;

enum class _MoveType { Blink, Dash, Teleport };
enum class _SummonPositionType { RandomSpawner, ClosestSpawner };
enum class _SummonAssignType { Random, Equally };

/// A timed action of a unit: a definition in Ability_DB, or a unit's clone of one. It holds the timers of one
/// activation, which its holder advances with Update.
class Ability : public Item, public AbilityAction {
public:
    static void Describe(Engine::Type<Ability>& type);

    Ability();

    /// An idle copy for that unit, listed in the database. It has only the templates that were preloaded before.
    Ref<Ability> Clone(Ref<Unit> source) const;
    void Preload(ResModuleUtility& utility);
    void Deref();
    void Init();

    /// Empty when it may be launched, else the reason. The energy is always the player's.
    std::string IsReady() const;
    void SetSrcUnit(Ref<Unit> source) { srcUnit = std::move(source); }
    /// Restarts every timer. `useCostNCD`: spend the player's energy and start the cooldown.
    void Activate(Vector3 pos, bool useCostNCD, Ref<Unit> unit);
    void Update();
    /// Holds back what is pending, except effects, sounds and the collider window.
    void Pause(float stun);
    /// Drops what is pending, with the same exceptions.
    void Interrupt();
    /// For a holder that stops updating it: each live launch object and each shown warning, its extra abilities' too,
    /// still ends when its own life does. Nothing else that is pending happens.
    void LetGo();
    void Finish();

    /// The action itself.
    void ApplyAttack();
    void ShootSO(bool relative, int slot, bool temporarily, Vector3 posOffset, Vector3 rotOffset);
    /// One frame of the push.
    void UpdateAttachMovement();
    void ChangeEffect(int newID, int newIdx);
    /// The player's turret, or the player itself.
    Ref<Engine::Transform> GetShootObjectSrcTransform() const;

    Ref<Unit> srcUnit;
    bool killBodyOnFinish = false;
    std::string desp;
    float disableColliderFrom = -1; ///< Seconds after activation; negative: never.
    float disableColliderTo = -1;
    bool triggerAnimation = false; ///< Locks the unit for `animationLength`, and at least for `delay`.
    float animationLength = 0;
    bool allowTurretRotation = false;

    bool attachMovement = false; ///< Pushes the unit forward during the lock.
    float attachMovementDelay = 0;
    float attachMovementDistance = 0;
    Engine::Curve attachMovementCurve = Engine::Curve::Linear(0, 0, 1, 1);
    bool stopMovementWhenCollided = false;
    float movementColliderRadius = 1; ///< How far ahead an obstacle stops the push.

    bool autoRotation = false;
    float autoRotateSpeed = 90;
    _MoveType moveType = _MoveType::Blink;
    float duration = 0.2f; ///< Of a dash.
    bool ignoreY = false;

    _SummonPositionType summonPosType = _SummonPositionType::RandomSpawner;
    _SummonAssignType summonAssignType = _SummonAssignType::Random;
    List<std::string> summmonPrefabs; ///< Shared with the definition, as `summonUnits` is.
    List<Ref<Engine::SceneObject>> summonUnits;
    int summonPosNum = 1;

    float currentCD = 0;
    List<Ref<AbilityEffect>> applyEffects;
    List<Ref<ExtraAbility>> extraAbilities;
    /// At the end of the lock; without a lock, after the action.
    Engine::Action OnFinish;

    float restLength = 0;        ///< Of the lock.
    std::optional<float> abTick; ///< Seconds since the activation; none before the first.
    Vector3 applyPos;
    float currentTimeOfAttachMovement = 0;
    float lastAttachMovement = 0;
    bool collided = false;

private:
    void PayCost();
    void StartLock();
    void StartPush();
    void StartExtraAbilities(bool useCostNCD, const Ref<Unit>& unit);
    void UpdateColliderWindow();
    void UpdateLock();
    void UpdateDelay();
    bool LocksTurret() const { return triggerAnimation && !allowTurretRotation; }
    /// Toward the source unit's target, when it has one and should turn.
    std::optional<Quaternion> WantedRotation() const;
    void MoveSource();
    float AdvancePush();
    void PreloadSummons(ResModuleUtility& utility);
};

} // namespace Kestrix
