#pragma once

#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"

namespace Engine {

/// An unknown number counts as Restart.
enum class LoopType { Restart, Yoyo, Incremental };

/// Moves a value to an end over game time. A new tween plays by itself from the next update, which comes once a frame
/// between OnFrame and OnLateFrame, in creation order. It reads its start value when its delay is over.
///
/// A tween that has completed, was killed or has lost its target is destroyed, so its handle tests as absent. Its
/// members stay harmless. For paths, see PathTween.
class Tween : public Object {
public:
    static void Describe(Type<Tween>& type);

    /// Any float, vector or colour: `Tween::To(image, &Image::FillAmount, &Image::SetFillAmount, 1.0f, 0.5f)`.
    template <class Target, class Getter, class Setter, class Value>
    static Ref<Tween> To(Target& target, Getter get, Setter set, Value end, float seconds);
    static Ref<Tween> Move(Transform& transform, Vector3 position, float seconds);
    static Ref<Tween> LocalMove(Transform& transform, Vector3 position, float seconds);
    static Ref<Tween> Scale(Transform& transform, Vector3 scale, float seconds);
    /// A free number, handed to `show` at every update for as long as `owner` lives.
    static Ref<Tween> Number(Object& owner, float from, float to, float seconds, Callback<void(float)> show);

    Tween& SetEase(Ease ease);
    /// 0 and 1 play once; below 0 it never ends.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    Tween& SetDelay(float seconds);
    /// After each change of the value.
    Tween& OnUpdate(Action callback);
    /// Once, after the last loop. The tween has ended by then.
    Tween& OnComplete(Action callback);

    void Play() { _paused = false; }
    void Pause() { _paused = true; }
    /// Ends it where it is, with no callback.
    void Kill();
    /// Also during the delay.
    bool IsPlaying() const { return !IsDestroyed() && !_paused && _target; }
    /// For a sequence: until it has completed or was killed. Name the wait before awaiting it.
    Wait Completion();

    /// For the frame loop.
    static void UpdateAll();

protected:
    /// Starts playing.
    Tween(Object& target, float seconds);

    /// The delay is over.
    virtual void Begin() = 0;
    /// `progress` is eased. `laps` is the number of incremental loops behind it.
    virtual void Show(float progress, float laps) = 0;
    void TearDown() override;

private:
    void Advance(float seconds);
    void ShowLoop(double loop, float time);

    Ref<Object> _target;
    Action _onUpdate;
    Action _onComplete;
    double _elapsed = 0;
    float _duration;
    float _delay = 0;
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    Ease _ease = Ease::Unset;
    bool _begun = false;
    bool _paused = false;
};

namespace Detail {

template <class Target, class Getter, class Setter, class Value>
class ValueTween final : public Tween {
public:
    ValueTween(Target& target, Getter get, Setter set, Value end, float seconds)
        : Tween(target, seconds), _object(target), _get(std::move(get)), _set(std::move(set)), _end(end)
    {}

private:
    void Begin() override { _start = std::invoke(*_get, *_object); }
    void Show(float progress, float laps) override
    {
        const float share = progress + laps;
        const Setter set = *_set; // It may kill this tween.
        std::invoke(set, *_object, share == 1 ? _end : _start + (_end - _start) * share);
    }
    void TearDown() override
    {
        Tween::TearDown();
        _object = nullptr;
        _get.reset();
        _set.reset();
    }

    Ref<Target> _object;
    std::optional<Getter> _get;
    std::optional<Setter> _set;
    Value _start = {};
    Value _end;
};

} // namespace Detail

template <class Target, class Getter, class Setter, class Value>
Ref<Tween> Tween::To(Target& target, Getter get, Setter set, Value end, float seconds)
{
    return New<Detail::ValueTween<Target, Getter, Setter, Value>>(target, std::move(get), std::move(set), end, seconds);
}

} // namespace Engine
