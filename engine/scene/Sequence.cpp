/*
 * Runs coroutines as step sequences. Each SequenceState owns one coroutine; starting it runs the
 * first step at once, and each co_await goes through BeginWait, which either lets the coroutine go
 * straight on or records what it waits for. The three Run functions each make a pass over the
 * shared schedule and resume the states that are due. All endings, whether finished, stopped or
 * failed, go through End, which also settles the parent and child sequences.
 */
#include "engine/scene/Sequence.h"

#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/core/types/Type.h"
#include "engine/scene/SequenceState.h"

namespace Engine {
namespace {

/// In start order.
std::vector<Ref<SequenceState>> schedule;
// Counts the calls of ResumeWhere, so that a wait begun during a pass can be told from an older
// one.
long pass = 0;

const ResetHook reset([] { schedule.clear(); });

[[maybe_unused]] const bool operationDescribed = [] {
    Detail::RegisterClass<AsyncOperation>();
    TypeInfo::Of(typeid(AsyncOperation)).describe = [](TypeInfo& info) {
        Type<AsyncOperation>(info)
            .Property("isDone", &AsyncOperation::IsDone)
            .Property("progress", &AsyncOperation::Progress)
            .Field("completed", &AsyncOperation::completed, ScriptOnly);
    };
    return true;
}();

} // namespace

bool Sequence::IsRunning() const
{
    return _state && _state->IsRunning();
}

void Sequence::Stop() const
{
    if (_state)
        _state->Stop();
}

Sequence Sequence::promise_type::get_return_object()
{
    // The state owns the coroutine, so the promise inside it keeps only a plain pointer back; a
    // counted handle would make the two keep each other alive.
    const auto state = New<SequenceState>(std::coroutine_handle<promise_type>::from_promise(*this));
    _state = state.Get();
    return SequenceState::HandleOf(state);
}

void Sequence::promise_type::unhandled_exception()
{
    // Stopping during a step leaves the coroutine in place, so the exception can still be rethrown
    // here; Resume destroys the coroutine afterwards.
    _state->Stop();
    Guarded([] { throw; });
}

Sequence::promise_type::Awaiter Sequence::promise_type::await_transform(const Wait& wait)
{
    return {_state->BeginWait(wait)};
}

Sequence::promise_type::Awaiter Sequence::promise_type::await_transform(const Sequence& other)
{
    // Awaiting an empty sequence costs one frame.
    return {other ? _state->BeginWait(*SequenceState::Of(other)) : _state->BeginWait(NextFrame())};
}

Sequence::promise_type::Awaiter Sequence::promise_type::await_transform(const Ref<AsyncOperation>& operation)
{
    // The lambda holds its own handle to the operation. A null or finished one does not suspend at
    // all, as BeginWait tests the condition at once.
    return {_state->BeginWait(Until([operation] { return !operation || operation->IsDone(); }))};
}

SequenceState::~SequenceState()
{
    // Reached with a coroutine when, for example, a sequence was never started and its last handle
    // goes.
    if (_coroutine)
        _coroutine.destroy();
}

Sequence SequenceState::HandleOf(Ref<SequenceState> state)
{
    Sequence sequence;
    sequence._state = std::move(state);
    return sequence;
}

void SequenceState::Start(Component& owner)
{
    if (_status != Status::Unstarted)
        return;
    // All the bookkeeping comes before Resume, since the first step may already finish or stop the
    // sequence.
    _status = Status::Running;
    _owner = owner;
    owner._sequences.emplace_back(this);
    schedule.emplace_back(this);
    Resume();
}

void SequenceState::Stop()
{
    if (_status == Status::Running || _status == Status::Unstarted)
        End(Status::Stopped);
}

void SequenceState::End(Status status)
{
    // The status changes first, so a Stop that comes back here through a parent or child finds the
    // sequence ended and does nothing.
    _status = status;
    _wait = {};
    if (!_owner.IsNull()) {
        // Searched from the back, where the sequences started last are.
        auto& siblings = std::exchange(_owner, nullptr)->_sequences;
        siblings.erase(std::find(siblings.rbegin(), siblings.rend(), this).base() - 1);
    }
    // A coroutine must be suspended to be destroyed, so during a step this is left to Resume.
    if (!_inStep && _coroutine)
        std::exchange(_coroutine, nullptr).destroy();
    if (const Ref<SequenceState> child = std::exchange(_child, nullptr))
        child->Stop();
    // Finishing resumes the parent within this call; being stopped stops the parent too.
    if (const Ref<SequenceState> parent = std::exchange(_parent, nullptr); parent && parent->IsRunning()) {
        parent->_child = nullptr;
        if (status == Status::Finished)
            parent->Resume();
        else
            parent->Stop();
    }
}

void SequenceState::Resume()
{
    _inStep = true;
    _coroutine.resume();
    _inStep = false;
    if (!IsRunning())
        std::exchange(_coroutine, nullptr).destroy();
    else if (_coroutine.done())
        End(Status::Finished);
}

bool SequenceState::BeginWait(const Wait& wait)
{
    if (!IsRunning())
        return false;
    // The condition may itself stop this sequence, hence IsRunning instead of true.
    if (wait.kind == Wait::Kind::Condition && wait.condition())
        return IsRunning();
    _wait = wait;
    // A wait of 2 seconds begun at 10 is due at 12. Negative seconds count as 0, and the frame
    // check in IsDueThisFrame turns that into one frame.
    _due = (wait.kind == Wait::Kind::RealSeconds ? Time::Real() : Time::PreciseNow()) +
           (wait.seconds > 0 ? wait.seconds : 0);
    _frame = Time::FrameCount();
    _waitingSince = pass;
    return false;
}

bool SequenceState::BeginWait(SequenceState& other)
{
    if (!IsRunning())
        return false;
    // A sequence that was started elsewhere is only watched: however it ends, this one goes on.
    if (other._status != Status::Unstarted)
        return BeginWait(Until([held = Ref<SequenceState>(other)] { return !held->IsRunning(); }));

    // The first step of the other runs here, before the two are linked, so its outcome is read
    // from its status below.
    other.Start(*_owner);
    if (!IsRunning() || other._status == Status::Stopped) {
        other.Stop();
        Stop();
        return false;
    }
    if (other._status == Status::Finished)
        return true;
    // No pass finds a Child wait due; the End of the other one resumes this sequence.
    _wait = {Wait::Kind::Child};
    _child = other;
    other._parent = this;
    return false;
}

bool SequenceState::IsDueThisFrame()
{
    if (_frame == Time::FrameCount())
        return false;
    switch (_wait.kind) {
    case Wait::Kind::Frame: return true;
    case Wait::Kind::Seconds: return Time::PreciseNow() >= _due;
    case Wait::Kind::RealSeconds: return Time::Real() >= _due;
    case Wait::Kind::Condition: {
        bool holds = false;
        if (!Guarded([&] { holds = _wait.condition(); }))
            Stop();
        return holds && IsRunning();
    }
    default: return false;
    }
}

template <class Predicate>
void SequenceState::ResumeWhere(Predicate isDue)
{
    // The schedule shrinks only here, before the loop. Steps may append to it, so the loop goes by
    // index, and what they start has the current pass as its _waitingSince and is skipped.
    ++pass;
    std::erase_if(schedule, [](const Ref<SequenceState>& state) { return !state->IsRunning(); });
    for (std::size_t i = 0; i < schedule.size(); ++i)
        if (SequenceState& state = *schedule[i]; state.IsRunning() && state._waitingSince != pass && isDue(state))
            state.Resume();
}

void SequenceState::RunFrame()
{
    ResumeWhere([](SequenceState& state) { return state.IsDueThisFrame(); });
}

void SequenceState::RunPhysicsStep()
{
    ResumeWhere([](SequenceState& state) { return state._wait.kind == Wait::Kind::PhysicsStep; });
}

void SequenceState::RunEndOfFrame()
{
    ResumeWhere([](SequenceState& state) { return state._wait.kind == Wait::Kind::EndOfFrame; });
}

} // namespace Engine
