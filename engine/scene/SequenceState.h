#pragma once

#include "engine/scene/Component.h"

namespace Engine {

/// A sequence's coroutine and its place in the schedule. For the engine's core only.
class SequenceState : public Object {
public:
    explicit SequenceState(std::coroutine_handle<> coroutine) : _coroutine(coroutine) {}
    ~SequenceState() override;

    /// Resumes the sequences that wait for a frame, a time or a condition.
    static void RunFrame();
    static void RunPhysicsStep();
    static void RunEndOfFrame();

    void Start(Component& owner);
    void Stop();
    bool IsRunning() const { return _status == Status::Running; }

private:
    friend class Sequence::promise_type;
    enum class Status { Unstarted, Running, Finished, Stopped };

    static Sequence HandleOf(Ref<SequenceState> state);
    static SequenceState* Of(const Sequence& sequence) { return sequence._state.Get(); }
    template <class Predicate>
    static void ResumeWhere(Predicate isDue);

    /// Both answer whether the coroutine may go straight on.
    bool BeginWait(const Wait& wait);
    bool BeginWait(SequenceState& other);
    bool IsDueThisFrame();
    void Resume();
    void End(Status status);

    std::coroutine_handle<> _coroutine;
    Ref<Component> _owner;
    Ref<SequenceState> _parent; ///< Suspended until this one finishes.
    Ref<SequenceState> _child;
    Wait _wait;
    double _due = 0;
    long _waitingSince = 0; ///< The pass in which the wait began, which never ends it.
    int _frame = 0;
    Status _status = Status::Unstarted;
    bool _inStep = false;
};

} // namespace Engine
