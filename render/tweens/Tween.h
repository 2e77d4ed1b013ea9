#pragma once

#include "engine/Engine.h"
#include "engine/tween/Tween.h"

/// Base of the components that tween one value of their object between two ends, with settings from the template.
class Tween : public Engine::Component {
public:
    /// The component's object, and 0 after a forward play or 1 after a backward one.
    using OnFinish = Engine::Callback<void(Ref<Engine::SceneObject>, int)>;

    static void Describe(Engine::Type<Tween>& type);

    /// Kills the current tween; some kinds also go back to their start.
    virtual void ToInit() { Kill(); }
    /// An earlier play that is still running goes on beside the new one.
    virtual void Play(bool forward) { _Forward = forward; }
    /// Pauses the current tween.
    virtual void Stop();
    virtual void OnComplete();
    void Kill() { Engine::DestroyNow(_Tweener); }
    bool IsPlaying() const { return _Tweener && _Tweener->IsPlaying(); }
    /// Forwards, then backwards.
    void PlayYoYo();

    OnFinish onComplete;
    Engine::Ease ease = Engine::Ease::Unset;
    float duration = 0;
    int loop = 0; ///< 0 and 1 play once; below 0 it never ends.
    Engine::LoopType loopType = Engine::LoopType::Restart;
    float delay = 0;
    bool playOnEnable = false;

protected:
    Tween() = default;

    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void OnDestroy() override;

    /// Makes `tween` the current one, with this component's settings.
    void Adopt(Ref<Engine::Tween> tween, bool forward);
    /// Puts the value at one end and tweens it to the other. Without the target only the direction is noted.
    template <class Target, class Getter, class Setter, class Value>
    void PlayBetween(const Ref<Target>& target, Getter get, Setter set, Value from, Value to, bool forward,
                     float seconds)
    {
        if (!target)
            return Tween::Play(forward);
        std::invoke(set, *target, forward ? from : to);
        Adopt(Engine::Tween::To(*target, get, set, forward ? to : from, seconds), forward);
    }

private:
    Engine::Sequence YoYo();

    bool _Forward = true;
    Ref<Engine::Tween> _Tweener;
    Engine::Sequence _yoyoCoro;
};
