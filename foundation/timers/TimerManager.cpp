/*
 * Keeps one static list of pooled timers and counts them down on physics steps. Each registration
 * stamps its entry with a fresh number, and a step works from a copy of entries and numbers, so
 * handlers may change the list while it runs. Retiring clears the stamp before the entry goes back
 * to the pool.
 */
#include "foundation/timers/TimerManager.h"

#include "engine/Engine.h"
#include "foundation/pools/NewObjectPool.h"

ENGINE_TYPE(FrameWork::Manager::TimerManager, Engine::Component);

namespace FrameWork::Manager {
namespace {

std::uint64_t registrations = 0;

const Engine::ResetHook reset([] {
    TimerManager::Instance = nullptr;
    TimerManager::Pause = false;
    TimerManager::funs = {};
});

} // namespace

void TimerManager::OnCreate()
{
    Instance = this;
}

void TimerManager::SetTimeout(const Engine::Action& fun, float time, bool loop, bool canPause)
{
    // This comes before the duplicate check, so an immediate call leaves an existing timer for
    // `fun` untouched. A loop with zero time is registered and fires on every step.
    if (!(time > 0 || loop)) {
        fun();
        return;
    }
    if (HasAction(fun))
        return;
    const Ref<TimeFunc> timer = Pool<TimeFunc>::Get();
    timer->handler = fun;
    timer->time = timer->maxTime = time;
    timer->loop = loop;
    timer->canPause = canPause;
    // Numbers start at 1, which leaves 0 free to mean released.
    timer->_registration = ++registrations;
    funs.Add(timer);
}

void TimerManager::SetTimeInterval(const Engine::Action& fun, float interval, bool canPause)
{
    if (interval > 0)
        SetTimeout(fun, interval, true, canPause);
}

bool TimerManager::HasAction(const Engine::Action& fun)
{
    return static_cast<bool>(GetDuplicate(fun));
}

Ref<TimeFunc> TimerManager::GetDuplicate(const Engine::Action& fun)
{
    for (const Ref<TimeFunc> timer : funs)
        if (timer->handler == fun)
            return timer;
    return nullptr;
}

void TimerManager::TimeFuncAddTime(const Engine::Action& fun, float time)
{
    if (const Ref<TimeFunc> timer = GetDuplicate(fun))
        timer->time = time;
}

void TimerManager::RemoveTimeAction(const Engine::Action& fun)
{
    if (const Ref<TimeFunc> timer = GetDuplicate(fun))
        Retire(*timer);
}

void TimerManager::ClearAllCanPaused()
{
    // Retire removes from `funs`, so the loop runs over a snapshot.
    for (const Ref<TimeFunc>& timer : funs.Snapshot())
        if (timer->canPause)
            Retire(*timer);
}

void TimerManager::OnPhysicsStep()
{
    for (const Ref<TimeFunc> timer : funs)
        _stepping.emplace_back(timer.Get(), timer->_registration);
    // An entry noted with number 7 holds 0 after its removal and a higher number after reuse;
    // either way it is skipped.
    for (const auto& [timer, registration] : _stepping)
        if (timer->_registration == registration)
            Advance(*timer);
    _stepping.clear();
}

void TimerManager::Advance(TimeFunc& timer)
{
    if (timer.canPause && Pause)
        return;
    // With steps of 0.02, a timer of 0.05 goes to 0.03, 0.01 and -0.01, and fires on the third
    // step.
    timer.time -= Engine::Time::Delta();
    if (timer.time > 0)
        return;

    const std::uint64_t registration = timer._registration;
    // The handler is copied because it may remove its own timer, which clears `timer.handler`
    // during the call.
    Engine::Guarded(Engine::Action(timer.handler));
    // The handler has retired this timer, and the entry may already serve another one, which must
    // not be reset or retired here.
    if (timer._registration != registration)
        return;
    // A looping timer drops its overshoot.
    if (timer.loop)
        timer.Reset();
    else
        Retire(timer);
}

void TimerManager::Retire(TimeFunc& timer)
{
    timer.handler = nullptr;
    timer._registration = 0;
    funs.Remove(timer);
    Pool<TimeFunc>::Release(timer);
}

} // namespace FrameWork::Manager
