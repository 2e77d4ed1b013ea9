#pragma once

#include "battle/combat/effects/AttackInstance.h"
#include "battle/core/support/BattleRecords.h"

class ResModuleUtility;

namespace Kestrix {

class AbilitySFX;
class ExtraShootPoint;
class ShootObjectInfo;
class WarningObject;

enum class _AbilityType { AOE, AOESelf, All, Self, Shoot, Movement, Custom, Summon };

/// What an ability and an extra ability have in common: a delayed attack, and around it part animations, a launch
/// object, sounds and a warning. Every step copes with an absent source unit.
class AbilityAction {
public:
    float GetAOERadius() const { return aStats->aoeRadius; }
    Ref<AttackStats> CloneAttackStats() const { return aStats->Clone(); }
    float GetCost() const { return cost; }
    float GetCooldown() const { return cooldown; }
    float GetRange() const { return range; }

    float delay = 0;
    float restDelay = 0;
    bool animateComponents = false;
    List<ComponentAnimator> componentAnimators; ///< Shared with the definition.
    _AbilityType type = _AbilityType::AOE;
    int hitType = -1; ///< A clone takes neither this nor `destroyType` from its definition.
    int destroyType = 0;
    float cost = 0;
    float cooldown = 0.15f;
    Ref<AttackStats> aStats = New<AttackStats>();
    float range = 20;

    Ref<Engine::SceneObject> shootObject;
    std::optional<std::string> shootObjectName;
    bool aimTarget = false;
    bool relativeShootObject = false;
    int relativeShootSlot = 0;        ///< From 1; anything else is the unit itself.
    bool relativeTemporarily = false; ///< Detached again as soon as it is placed.
    Vector3 shootPosOffset = Vector3::Up;
    Vector3 shootRotOffset;
    List<Ref<ExtraShootPoint>> extraShootPoints; ///< Shared with the definition.

    Ref<Engine::SceneObject> launchObj;
    std::optional<std::string> launchObjName;
    Ref<Engine::SceneObject> launchObjInstance; ///< The one spawned last.
    bool launchObjOnTarget = false;
    bool launchObjRelative = false;
    int launchObjRelativeSlot = 0;
    bool launchObjRelativeTemporarily = false;
    bool launchObjAttachToTurret = false;
    Vector3 launchObjPositionOffset;
    Vector3 launchObjRotationOffset;
    float launchObjDelay = 0;
    float restLaunchObjDelay = 0;
    float launchObjDuration = 2;     ///< 0 or less keeps it.
    float restLaunchObjDuration = 0; ///< Of `launchObjInstance`.

    List<Ref<AbilitySFX>> abilitySfxList;
    Ref<WarningObject> warningObject;
    Ref<Unit> unitTarget;

protected:
    struct Muzzle {
        bool relative;
        int slot;
        bool temporarily;
        Vector3 posOffset;
        Vector3 rotOffset;
    };
    /// Where a relative launch object that is meant for the target ends up when it hangs on the unit itself.
    enum class OnTarget { StaysThere, MovesToUnit };

    template <class T>
    static void DescribeAction(Engine::Type<T>& type);

    AbilityAction();
    AbilityAction(const AbilityAction&) = default;
    ~AbilityAction() = default;

    /// Turns a plain copy of a definition into an idle clone with records of its own.
    void BecomeClone();
    void PreloadAction(ResModuleUtility& utility);
    void DerefAction();
    void PauseAction(float stun);
    void CancelAttackAndAnimators();
    void CancelLaunchObjectAndWarning();
    /// Hands each live launch object and the shown warning to the pool, which destroys them when their lives run out.
    void LetLaunchObjectsAndWarningRunOut();

    void AttackArea(const Ref<Unit>& source, Vector3 center);
    void AttackAll(const Ref<Unit>& source, const Ref<Unit>& spared);
    void AttackSelf(const Ref<Unit>& source);
    void ShootFromAllMuzzles(const Ref<Unit>& source, Vector3 aimPos, bool level);
    /// `level`: ignore the height of the target.
    void ShootFrom(const Muzzle& muzzle, const Ref<Unit>& source, Vector3 aimPos, bool level);

    void StartAnimators(const Ref<Unit>& source, int abilityID, float delayOffset);
    void UpdateAnimators(const Ref<Unit>& source, int abilityID);
    void StartLaunchObject(const Ref<Unit>& source, Vector3 aimPos, float delayOffset);
    void UpdateLaunchObject(const Ref<Unit>& source, Vector3 aimPos, OnTarget onTarget);
    void StartSoundsAndWarning(const Ref<Unit>& source, Vector3 aimPos, float delayOffset);
    void UpdateSoundsAndWarning(const Ref<Unit>& source, Vector3 aimPos);

private:
    /// A launch object that was spawned before `launchObjInstance` and whose life still runs.
    struct EarlierLaunch {
        Ref<Engine::SceneObject> instance;
        std::uint64_t handOut; ///< The pool's number for the hand-out that gave it to this action.
        float rest;
    };

    /// Clones of one ability share the pool: an instance that went back to it belongs to the pool, or to whoever has it
    /// now, and this action ends it no more.
    static void EndLaunch(const Ref<Engine::SceneObject>& instance, std::uint64_t handOut);
    static void EndLaunchIn(const Ref<Engine::SceneObject>& instance, std::uint64_t handOut, float seconds);
    static void AttachShot(Engine::Transform& shot, Unit& source, const Muzzle& muzzle);

    Ref<AttackInstance> NewAttack(const Ref<Unit>& source) const;
    Ref<ShootObjectInfo> LaunchRecord(Unit& source, Vector3 aimPos) const;
    void PlayAnimator(int index, const Ref<Unit>& source, int abilityID) const;
    void SpawnLaunchObject(const Ref<Unit>& source, Vector3 aimPos, OnTarget onTarget);
    void MoveToSource(Engine::Transform& object, Unit& source) const;
    void AttachToSource(Engine::Transform& object, Unit& source, OnTarget onTarget) const;

    /// One countdown for each of `componentAnimators`, whose entries every clone shares.
    std::vector<float> _animatorDelays;
    std::uint64_t _launchObjHandOut = 0; ///< Of `launchObjInstance`.
    /// Oldest first. Each leaves it when its life ends or it is gone, so it holds no more than one life's launches.
    std::vector<EarlierLaunch> _earlierLaunches;
};

template <class T>
void AbilityAction::DescribeAction(Engine::Type<T>& type)
{
    type.Field("delay", &T::delay)
        .Field("animateComponents", &T::animateComponents)
        .Field("componentAnimators", &T::componentAnimators)
        .Field("type", &T::type)
        .Field("hitType", &T::hitType)
        .Field("destroyType", &T::destroyType)
        .Field("cost", &T::cost)
        .Field("cooldown", &T::cooldown)
        .Field("aStats", &T::aStats)
        .Field("range", &T::range)
        .Field("shootObjectName", &T::shootObjectName)
        .Field("aimTarget", &T::aimTarget)
        .Field("relativeShootObject", &T::relativeShootObject)
        .Field("relativeShootSlot", &T::relativeShootSlot)
        .Field("relativeTemporarily", &T::relativeTemporarily)
        .Field("shootPosOffset", &T::shootPosOffset)
        .Field("shootRotOffset", &T::shootRotOffset)
        .Field("extraShootPoints", &T::extraShootPoints)
        .Field("launchObjName", &T::launchObjName)
        .Field("launchObjOnTarget", &T::launchObjOnTarget)
        .Field("launchObjRelative", &T::launchObjRelative)
        .Field("launchObjRelativeSlot", &T::launchObjRelativeSlot)
        .Field("launchObjRelativeTemporarily", &T::launchObjRelativeTemporarily)
        .Field("launchObjAttachToTurret", &T::launchObjAttachToTurret)
        .Field("launchObjPositionOffset", &T::launchObjPositionOffset)
        .Field("launchObjRotationOffset", &T::launchObjRotationOffset)
        .Field("launchObjDelay", &T::launchObjDelay)
        .Field("launchObjDuration", &T::launchObjDuration)
        .Field("abilitySfxList", &T::abilitySfxList)
        .Field("warningObject", &T::warningObject)
        .Holds(&T::shootObject, &T::launchObj, &T::launchObjInstance, &T::_earlierLaunches, &T::unitTarget)
        .Method("GetAOERadius", &T::GetAOERadius)
        .Method("CloneAttackStats", &T::CloneAttackStats)
        .Method("GetCost", &T::GetCost)
        .Method("GetCooldown", &T::GetCooldown)
        .Method("GetRange", &T::GetRange);
}

} // namespace Kestrix
