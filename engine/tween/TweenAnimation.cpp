/*
 * Tweens one value of the component's own object. OnCreate binds the value and keeps its numbers
 * as the start, from which RecreateTween builds a paused tween; Play, Pause and Kill act on
 * whatever tween there is. The tween hands its numbers to Show, which writes them to the bound
 * value. When nothing could be bound, no tween is made and these controls do nothing.
 */
#include "engine/tween/TweenAnimation.h"

#include "engine/Engine.h"

#include <fmt/format.h>

namespace Engine {

ENGINE_TYPE(TweenAnimation, Component);

namespace {

ValuePath Resolved(const std::string& component, const std::string& property)
{
    ValuePath path{"", component, property};
    path.Resolve();
    return path;
}

Vector4 Padded(const std::vector<float>& numbers)
{
    Vector4 value;
    for (std::size_t i = 0; i < std::min<std::size_t>(numbers.size(), 4); ++i)
        value[static_cast<int>(i)] = numbers[i];
    return value;
}

} // namespace

void TweenAnimation::Describe(Type<TweenAnimation>& type)
{
    using Self = TweenAnimation;
    type.Order(EngineOrder)
        .Field("component", &Self::_component, TemplateOnly)
        .Field("property", &Self::_property, TemplateOnly)
        .Field("from", &Self::_from)
        .Field("to", &Self::_to)
        .Field("duration", &Self::duration)
        .Field("delay", &Self::delay)
        .Field("ease", &Self::ease)
        .Field("loops", &Self::loops)
        .Field("loopType", &Self::loopType)
        .Field("autoPlay", &Self::autoPlay)
        .Field("onComplete", &Self::onComplete)
        .Property("tween", &Self::CurrentTween)
        .Method("Play", &Self::Play)
        .Method("Pause", &Self::Pause)
        .Method("Kill", &Self::Kill)
        .Method("RecreateTween", &Self::RecreateTween)
        .Holds(&Self::_value, &Self::_tween);
}

void TweenAnimation::OnLoaded()
{
    const ValuePath path = Resolved(_component, _property);
    // A rotation is given as three Euler angles, whatever the width of the value behind it. An
    // empty list passes, as it stands for the value at creation.
    const std::size_t width = path.kind == ValuePath::Kind::Rotation ? 3 : path.Width();
    for (const std::vector<float>* numbers : {&_from, &_to})
        if (!numbers->empty() && numbers->size() != width)
            throw std::invalid_argument(fmt::format("\"from\" and \"to\" take {} number(s) for {}", width, _property));
}

void TweenAnimation::OnCreate()
{
    _value = AnimatedValue(Resolved(_component, _property), GetTransform());
    if (!_value)
        return Log::Error(fmt::format("\"{}\" has no {} to tween", Owner().Path(), _component));
    // Kept as Euler angles for a rotation, so that it can stand in for `from` or `to`.
    _start = _value.IsRotation() ? Vector4::From(GetTransform().LocalEulerAngles()) : _value.Read();
    RecreateTween();
    if (autoPlay)
        Play();
}

void TweenAnimation::Play()
{
    if (!_tween)
        RecreateTween();
    if (_tween)
        _tween->Play();
}

void TweenAnimation::Pause()
{
    if (_tween)
        _tween->Pause();
}

void TweenAnimation::Kill()
{
    DestroyNow(_tween);
}

void TweenAnimation::RecreateTween()
{
    Kill();
    if (!_value)
        return;
    // Both ends fall back to the value at creation, not the current one, so a new tween does not
    // depend on how far the last one got.
    const Vector4 start = _from.empty() ? _start : Padded(_from);
    const Vector4 end = _to.empty() ? _start : Padded(_to);
    _tween = Tween::To(
        *this, [start](TweenAnimation&) { return start; }, &TweenAnimation::Show, end, duration);
    _tween->SetEase(ease).SetLoops(loops, loopType).SetDelay(delay).Pause();
    _tween->OnComplete([self = Ref<TweenAnimation>(this)] { self->onComplete(self); });
    // The object takes its start value here already, before Play and before any delay.
    Show(start);
}

void TweenAnimation::Show(Vector4 numbers) const
{
    // Angles become a quaternion only here, after the tween. So 0 to 360 makes a full turn, where
    // two equal rotations would give no movement.
    if (_value)
        _value.Write(_value.IsRotation() ? ToNumbers(Quaternion::Euler(numbers.XYZ())) : numbers);
}

} // namespace Engine
