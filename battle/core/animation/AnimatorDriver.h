#pragma once

#include "battle/core/animation/UnitAnimation.h"
#include "battle/core/support/WarnOnce.h"

namespace Kestrix {

/// The parameters that every unit's controller has, on the engine's animator or on a baked one. Without an animator
/// nothing is written.
template <class Animator>
class AnimatorDriver : public UnitAnimation {
public:
    /// As the type of a performance, a hit or a part's animation.
    static constexpr int NoAnimation = -1;

    void Perform(int type) override
    {
        if (type != NoAnimation)
            Trigger(animator, "PerformType", type, "Perform");
    }
    void IdleToMove() override { Switch("Idle", "Move"); }
    void MoveToIdle() override { Switch("Move", "Idle"); }
    void Move(float speedZ, float speedX) override { SetFloat(moveSpeedID, Vector2{speedZ, speedX}.Magnitude()); }
    void Hit(int type) override
    {
        if (type != NoAnimation)
            Trigger(animator, "HitType", type, "BeenHit");
    }
    float Destroyed(int type) override
    {
        Trigger(animator, "DestroyType", type, "Destroyed");
        return DestroyDuration;
    }

    Ref<Animator> animator;
    float DestroyDuration = 1; ///< Seconds until a dead unit's object goes.

protected:
    template <class Kind>
    static void DescribeDriver(Engine::Type<Kind>& type)
    {
        type.Field("animator", &Kind::animator).Field("DestroyDuration", &Kind::DestroyDuration);
    }

    void OnStart() override
    {
        if (!animator)
            WarnOnce("the animation driver of " + Name() + " has no animator");
    }

    /// Says which variant, then pulls the trigger.
    static void Trigger(const Ref<Animator>& on, std::string_view variant, int value, std::string_view trigger)
    {
        if (on) {
            on->SetInteger(variant, value);
            on->SetTrigger(trigger);
        }
    }
    void Trigger(std::string_view trigger) const
    {
        if (animator)
            animator->SetTrigger(trigger);
    }
    void SetFloat(int nameHash, float value) const
    {
        if (animator)
            animator->SetFloat(nameHash, value);
    }

private:
    void Switch(std::string_view from, std::string_view to) const
    {
        if (animator)
            animator->ResetTrigger(from);
        Trigger(to);
    }

    const int moveSpeedID = Engine::Strings::NameHash("MoveSpeed");
};

/// What AI units add to that: abilities, hit points and pauses.
template <class Animator>
class AIAnimatorDriver : public AnimatorDriver<Animator> {
public:
    /// Replaces what is left of an earlier pause.
    void Pause(float time) override
    {
        const bool wasPaused = pauseTime > 0;
        pauseTime = time;
        if (this->animator && (time > 0 || wasPaused))
            SetPlaybackSpeed(time > 0 ? 0 : 1);
    }
    void LaunchAbility(int id) override { this->Trigger(this->animator, "AbilityID", id, "Ability"); }
    void SetHitPoint(int hitPoint) override
    {
        if (this->animator && HasParamter(hitPointID))
            this->animator->SetInteger(hitPointID, hitPoint);
    }
    void SetHitPointPercent(float percent) override
    {
        if (HasParamter(hitPointPercentID))
            this->SetFloat(hitPointPercentID, percent);
    }
    /// By name hash; false until the driver is created.
    bool HasParamter(int id) const { return std::ranges::find(animatorParameters, id) != animatorParameters.end(); }

protected:
    virtual void SetPlaybackSpeed(float speed) = 0;

    void OnFrame() override
    {
        if (pauseTime > 0)
            Pause(std::max(0.0f, pauseTime - Engine::Time::Delta()));
    }

    template <class Parameters>
    void NoteParameters(const Parameters& parameters)
    {
        animatorParameters.clear();
        for (const auto& parameter : parameters)
            animatorParameters.push_back(parameter.nameHash);
    }

private:
    const int hitPointID = Engine::Strings::NameHash("HitPoint");
    const int hitPointPercentID = Engine::Strings::NameHash("HitPointPercent");
    float pauseTime = 0;
    std::vector<int> animatorParameters;
};

} // namespace Kestrix
