#pragma once

#include "engine/scene/Component.h"

namespace FrameWork::Manager {

/// One timer. Times are game seconds.
class TimeFunc : public Engine::Object {
public:
    void Reset() { time = maxTime; }

    Engine::Action handler;
    float time = 0; ///< What is left.
    float maxTime = 0;
    bool loop = false;
    bool canPause = true;

private:
    friend class TimerManager;

    std::uint64_t _registration = 0; ///< Tells a reused entry from the timer that it was; 0 while released.
};

/// Timers that count physics steps while one of these components is active. A callback has at most one timer. A
/// handler may add and remove timers: removed ones do not fire, and added ones start with the next step.
class TimerManager : public Engine::Component {
public:
    /// Without time and without `loop`, `fun` runs at once.
    static void SetTimeout(const Engine::Action& fun, float time, bool loop = false, bool canPause = true);
    /// Nothing unless the interval is positive.
    static void SetTimeInterval(const Engine::Action& fun, float interval, bool canPause = true);
    static bool HasAction(const Engine::Action& fun);
    static bool checkDuplicate(const Engine::Action& fun) { return HasAction(fun); }
    static Ref<TimeFunc> GetDuplicate(const Engine::Action& fun);
    /// Replaces the time that is left; it does not add to it.
    static void TimeFuncAddTime(const Engine::Action& fun, float time);
    static void RemoveTimeAction(const Engine::Action& fun);
    static void ClearAllCanPaused();

    static inline Ref<TimerManager> Instance;
    static inline bool Pause = false; ///< Holds the timers that can pause.
    static inline List<Ref<TimeFunc>> funs;

private:
    void OnCreate() override;
    void OnPhysicsStep() override;
    static void Advance(TimeFunc& timer);
    static void Retire(TimeFunc& timer);

    /// The timers present when the step began. A member, so that a step allocates nothing.
    std::vector<std::pair<TimeFunc*, std::uint64_t>> _stepping;
};

} // namespace FrameWork::Manager
