/*
 * Holds the current tween of a derived component and reports its end to onComplete. A derived Play
 * builds a tween and passes it to Adopt, after which Stop, Kill and IsPlaying act on that one
 * alone.
 */
#include "render/tweens/Tween.h"

ENGINE_TYPE(Tween, Engine::Component);

void Tween::Describe(Engine::Type<Tween>& type)
{
    type.Field("onComplete", &Tween::onComplete, Engine::ScriptOnly)
        .Field("ease", &Tween::ease)
        .Field("duration", &Tween::duration)
        .Field("loop", &Tween::loop)
        .Field("loopType", &Tween::loopType)
        .Field("delay", &Tween::delay)
        .Field("playOnEnable", &Tween::playOnEnable)
        .Property("isPlaying", &Tween::IsPlaying)
        .Method("ToInit", &Tween::ToInit)
        .Method("Play", &Tween::Play)
        .Method("Stop", &Tween::Stop)
        .Method("OnComplete", &Tween::OnComplete)
        .Method("Kill", &Tween::Kill)
        .Method("IsPlaying", &Tween::IsPlaying)
        .Method("PlayYoYo", &Tween::PlayYoYo)
        .Holds(&Tween::_Tweener, &Tween::_yoyoCoro);
}

void Tween::OnEnable()
{
    if (playOnEnable)
        Play(true);
}

void Tween::OnDestroy()
{
    onComplete = nullptr;
    // Detaches only the current tween. Earlier plays may still be running, which is why OnComplete
    // checks IsDestroyed as well.
    if (_Tweener)
        _Tweener->OnComplete(nullptr);
}

void Tween::Adopt(Ref<Engine::Tween> tween, bool forward)
{
    // The settings are read here, so changing ease, loop or delay affects the next play and not
    // the running one.
    _Tweener = tween->SetEase(ease).SetLoops(loop, loopType).SetDelay(delay).OnComplete({this, &Tween::OnComplete});
    _Forward = forward;
}

void Tween::Stop()
{
    if (_Tweener)
        _Tweener->Pause();
}

void Tween::OnComplete()
{
    if (!IsDestroyed())
        onComplete(Owner(), _Forward ? 0 : 1);
}

void Tween::PlayYoYo()
{
    if (!Owner().ActiveSelf())
        return;
    // Otherwise the earlier sequence could still start its backward half in the middle of the new
    // one.
    _yoyoCoro.Stop();
    _yoyoCoro = StartSequence(YoYo());
}

Engine::Sequence Tween::YoYo()
{
    const Ref<Engine::Tween> earlier = _Tweener;
    Play(true);
    // Play creates no tween when its target is missing. _Tweener is then still the earlier one,
    // and the sequence must not wait for that.
    if (_Tweener && _Tweener != earlier) {
        const Engine::Wait completion = _Tweener->Completion();
        co_await completion;
    }
    Play(false);
}
