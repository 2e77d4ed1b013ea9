/*
 * Keeps the list of tweens and moves the playing ones forward at each update. The constructor adds
 * a tween to the list; UpdateAll calls Advance, which calls Begin once after the delay and then
 * ShowLoop, and that hands eased progress to the derived Show. Kill leaves the entry in the list,
 * and UpdateAll removes it after its loop.
 */
#include "engine/tween/Tween.h"

#include "engine/Engine.h"
#include "engine/scene/Frame.h"

namespace Engine {

ENGINE_ENUM(LoopType, Restart, Yoyo, Incremental);
ENGINE_TYPE(Tween);

namespace {

// Each entry is a handle, so a tween plays on even if its maker keeps none.
std::vector<Ref<Tween>> tweens;

void KillAll()
{
    // The list is emptied first, so a tween made during a kill cannot alter the list being walked.
    for (const Ref<Tween>& tween : std::exchange(tweens, {}))
        tween->Kill();
}

const FrameSystem frameSystem(Phase::Tweens, Tween::UpdateAll);
const ResetHook reset(KillAll);

} // namespace

void Tween::Describe(Type<Tween>& type)
{
    type.StaticMethod("Move", &Move)
        .StaticMethod("LocalMove", &LocalMove)
        .StaticMethod("Scale", &Scale)
        .StaticMethod("Number", &Number);
    // A script cannot know when a tween ends, so all of these work on one that has.
    type.Method("SetEase", &Tween::SetEase, EvenWhenDestroyed)
        .Method("SetLoops", &Tween::SetLoops, EvenWhenDestroyed, Defaults(LoopType::Restart))
        .Method("SetDelay", &Tween::SetDelay, EvenWhenDestroyed)
        .Method("OnUpdate", &Tween::OnUpdate, EvenWhenDestroyed)
        .Method("OnComplete", &Tween::OnComplete, EvenWhenDestroyed)
        .Method("Play", &Tween::Play, EvenWhenDestroyed)
        .Method("Pause", &Tween::Pause, EvenWhenDestroyed)
        .Method("Kill", &Tween::Kill, EvenWhenDestroyed)
        .Method("IsPlaying", &Tween::IsPlaying, EvenWhenDestroyed);
}

Tween::Tween(Object& target, float seconds) : _target(target), _duration(seconds)
{
    tweens.emplace_back(this);
}

Ref<Tween> Tween::Move(Transform& transform, Vector3 position, float seconds)
{
    return To(transform, &Transform::Position, &Transform::SetPosition, position, seconds);
}

Ref<Tween> Tween::LocalMove(Transform& transform, Vector3 position, float seconds)
{
    return To(transform, &Transform::LocalPosition, &Transform::SetLocalPosition, position, seconds);
}

Ref<Tween> Tween::Scale(Transform& transform, Vector3 scale, float seconds)
{
    return To(transform, &Transform::LocalScale, &Transform::SetLocalScale, scale, seconds);
}

Ref<Tween> Tween::Number(Object& owner, float from, float to, float seconds, Callback<void(float)> show)
{
    return To(
        owner, [from](Object&) { return from; }, [show](Object&, float value) { show(value); }, to, seconds);
}

Tween& Tween::SetEase(Ease ease)
{
    _ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type)
{
    // A negative count is kept and fails the _loops > 0 test in Advance, so the loops go on.
    _loops = count == 0 ? 1 : count;
    _loopType = type;
    return *this;
}

Tween& Tween::SetDelay(float seconds)
{
    _delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::OnUpdate(Action callback)
{
    if (!IsDestroyed())
        _onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(Action callback)
{
    if (!IsDestroyed())
        _onComplete = std::move(callback);
    return *this;
}

void Tween::Kill()
{
    DestroyNow(*this);
}

// The derived classes call this first and then drop their own references.
void Tween::TearDown()
{
    MarkDestroyed();
    _target = nullptr;
    _onUpdate = _onComplete = nullptr;
}

Wait Tween::Completion()
{
    // Holds a handle instead of `this`, since the test must still work once the tween is
    // destroyed.
    return Until([tween = Ref<Tween>(this)] { return !tween; });
}

void Tween::UpdateAll()
{
    // Those that callbacks make wait for the next update.
    for (std::size_t i = 0, count = tweens.size(); i < count; ++i) {
        // Refers to the tween, not to its entry: a callback that makes a tween may move the
        // entries.
        Tween& tween = *tweens[i];
        // The one handle left is the list's own, so nobody could call Play again.
        const bool isForgotten = tween._paused && tween.HandleCount() == 1;
        if (!tween._target || isForgotten)
            tween.Kill();
        else if (tween.IsPlaying() && !Guarded([&] { tween.Advance(Time::Delta()); }))
            tween.Kill();
    }
    std::erase_if(tweens, [](const Ref<Tween>& tween) { return !tween; });
}

void Tween::Advance(float seconds)
{
    _elapsed += seconds;
    if (_elapsed < _delay)
        return;
    if (!std::exchange(_begun, true))
        Begin();

    // Also true for NaN. It avoids a division by 0 and ends even an endless tween at once.
    const bool isInstant = !(_duration > 0);
    const double loopsPlayed = isInstant ? 0 : (_elapsed - _delay) / _duration;
    const bool isOver = isInstant || (_loops > 0 && loopsPlayed >= _loops);
    // However late the frame, the end shown is time 1 of the last loop. For an endless instant
    // tween, max makes that loop 0.
    if (isOver)
        ShowLoop(std::max(_loops, 1) - 1, 1);
    else
        ShowLoop(std::floor(loopsPlayed), static_cast<float>(loopsPlayed - std::floor(loopsPlayed)));

    _onUpdate();
    if (isOver && _target) {
        // Copied because Kill clears _onComplete. The kill comes first, so the callback finds the
        // tween already ended.
        const Action onComplete = _onComplete;
        Kill();
        onComplete();
    }
}

void Tween::ShowLoop(double loop, float time)
{
    // Odd Yoyo loops run backwards, mirrored before easing, so two of them end at the start value.
    // Incremental loop 2 at time 0.5 with Linear passes progress 0.5 and laps 2.
    const bool isOnItsWayBack = _loopType == LoopType::Yoyo && std::fmod(loop, 2) == 1;
    Show(EaseProgress(_ease, isOnItsWayBack ? 1 - time : time),
         _loopType == LoopType::Incremental ? static_cast<float>(loop) : 0);
}

} // namespace Engine
