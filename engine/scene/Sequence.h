#pragma once

#include "engine/core/Callback.h"

#include <coroutine>

namespace Engine {

class Component;
class SequenceState;

/// Work that the engine finishes later: a load or a request. A sequence can wait on its handle.
class AsyncOperation : public Object {
public:
    virtual bool IsDone() const = 0;
    /// From 0 to 1.
    virtual float Progress() const { return IsDone() ? 1.0f : 0.0f; }

    /// Raised once by whoever finishes the operation, on the main thread.
    Event<Ref<AsyncOperation>> completed;
};

/// What a sequence is waiting for.
struct Wait {
    enum class Kind { Frame, Seconds, RealSeconds, EndOfFrame, PhysicsStep, Condition, Child };

    Kind kind = Kind::Frame;
    float seconds = 0;
    Callback<bool()> condition = {};
};

/// Also while the time scale is 0.
inline Wait NextFrame()
{
    return {Wait::Kind::Frame};
}
/// Game seconds; 0 or less is one frame.
inline Wait Seconds(float seconds)
{
    return {Wait::Kind::Seconds, seconds};
}
inline Wait RealSeconds(float seconds)
{
    return {Wait::Kind::RealSeconds, seconds};
}
/// After this frame's drawing.
inline Wait EndOfFrame()
{
    return {Wait::Kind::EndOfFrame};
}
inline Wait NextPhysicsStep()
{
    return {Wait::Kind::PhysicsStep};
}
/// Tested at once, then every frame. Keep it in a named variable and await that: g++ 12 destroys a lambda made
/// inside a co_await expression twice.
inline Wait Until(Callback<bool()> condition)
{
    return {Wait::Kind::Condition, 0, std::move(condition)};
}

/// A step sequence: the result of a coroutine, and the handle by which it is started, stopped and waited for.
/// Nothing runs until Component::StartSequence is given it or another sequence awaits it.
///
/// Take arguments by value, objects as handles; the object of a method is kept for you. A sequence may await a Wait,
/// a Ref<AsyncOperation>, or another sequence: an unstarted one runs as part of it, and its failure ends both.
/// Name any temporary before awaiting it.
class Sequence {
public:
    class promise_type;

    Sequence() = default;

    /// Started, and neither finished nor stopped.
    bool IsRunning() const;
    /// The step in progress still finishes. Harmless on an empty or ended sequence.
    void Stop() const;
    explicit operator bool() const { return !_state.IsNull(); }
    bool operator==(const Sequence&) const = default;

private:
    friend class SequenceState;
    friend class Component;

    Ref<SequenceState> _state;
};

class Sequence::promise_type {
public:
    struct Awaiter {
        bool ready;
        bool await_ready() const noexcept { return ready; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };

    promise_type() = default;
    template <class First, class... Others>
    explicit promise_type(First& first, Others&...)
    {
        if constexpr (Detail::IsCounted<std::remove_cvref_t<First>>())
            _self = Handle(const_cast<std::remove_cvref_t<First>*>(&first));
    }

    Sequence get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    Awaiter await_transform(const Wait& wait);
    Awaiter await_transform(const Sequence& other);
    Awaiter await_transform(const Ref<AsyncOperation>& operation);

private:
    SequenceState* _state = nullptr; ///< It owns the coroutine.
    Handle _self;
};

} // namespace Engine
