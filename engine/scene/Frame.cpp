/*
 * Drives a frame as a fixed sequence in which registered systems, component callbacks and
 * sequences take turns. FrameSystem objects file their functions by phase and order, and Run calls
 * those phases between the passes of Lifecycle and SequenceState, leaving destruction and scene
 * requests to the end.
 */
#include "engine/scene/Frame.h"

#include "engine/core/DebugLines.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SequenceState.h"

#include <stdexcept>

namespace Engine {
namespace {

struct System {
    void (*run)();
    int order;
};

std::vector<System>& SystemsOf(Phase phase)
{
    // Local to the function so that it exists whenever the first FrameSystem registers, whichever
    // source file is initialized first. Present must stay the last phase, since it sets the size.
    static std::vector<System> systems[static_cast<int>(Phase::Present) + 1];
    return systems[static_cast<int>(phase)];
}

void RunSystems(std::initializer_list<Phase> phases)
{
    for (const Phase phase : phases)
        for (const System& system : SystemsOf(phase))
            Guarded(system.run);
}

bool inFrame = false;

} // namespace

FrameSystem::FrameSystem(Phase phase, void (*run)(), int order)
{
    std::vector<System>& systems = SystemsOf(phase);
    // The upper bound keeps equal orders in order of registration: with 0, 0 and 5 present,
    // another 0 goes in at index 2.
    systems.insert(std::ranges::upper_bound(systems, order, {}, &System::order), {run, order});
}

void Frame::Run()
{
    if (std::exchange(inFrame, true))
        throw std::logic_error("A frame cannot run inside a frame");
    Time::BeginFrame();
    MainThread::RunPosted();
    RunSystems({Phase::Poll, Phase::Input, Phase::UiEvents});
    Lifecycle::RunStarts();

    // Runs no times, once or several times, depending on how many steps are due.
    while (Time::NextPhysicsStep()) {
        Lifecycle::RunPhysicsStep();
        RunSystems({Phase::PhysicsStep});
        SequenceState::RunPhysicsStep();
    }
    RunSystems({Phase::Contacts});

    Lifecycle::RunFrame();
    SequenceState::RunFrame();
    RunSystems({Phase::Navigation, Phase::Tweens, Phase::Animation});
    Lifecycle::RunLateFrame();
    if (DebugLines::Enabled())
        Lifecycle::ForEachCreated(&Component::OnDebugDraw);

    RunSystems({Phase::Media, Phase::Layout, Phase::Drawing});
    SequenceState::RunEndOfFrame();
    RunSystems({Phase::Present});

    Lifecycle::DestroyDue();
    Scenes::RunRequests();
    // Only now is every dispatch over that a destroyed object may still be part of.
    Object::LetGoOfDestroyed();
    Object::FreeUnused();
    inFrame = false;
}

void Frame::SendPause(bool paused)
{
    Lifecycle::ForEachCreated([&](Component& component) { component.OnPause(paused); });
}

void Frame::SendFocus(bool focused)
{
    Lifecycle::ForEachCreated([&](Component& component) { component.OnFocus(focused); });
}

void Frame::SendQuit()
{
    Lifecycle::ForEachCreated(&Component::OnQuit);
}

void Frame::ShutDown()
{
    Scenes::DestroyEverything();
    Lifecycle::DestroyEveryTemplate();
    Object::BreakCycles();
    Object::FreeUnused();
    ResetHook::RunAll();
    // The hooks can let go of further objects, so cycles are broken and unused objects freed once
    // more.
    Object::BreakCycles();
    Object::FreeUnused();
    Time::Reset();
}

} // namespace Engine
