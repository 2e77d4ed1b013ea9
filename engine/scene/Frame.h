#pragma once

namespace Engine {

/// Where the engine's systems work in a frame, in order. The comments give what the core does in between.
enum class Phase {
    Poll, ///< Finished requests and loads are taken over.
    Input,
    UiEvents,
    // OnStart; then, for each step that is due, OnPhysicsStep and:
    PhysicsStep,
    Contacts, ///< Once a frame, after the steps, also when none was due.
    // OnFrame, sequences
    Navigation,
    Tweens,
    Animation,
    // OnLateFrame
    Media, ///< Particles, sound and video.
    Layout,
    Drawing,
    // end-of-frame waits
    Present,
    // destruction, a requested scene load
};

/// Declare one at namespace scope to have `run` called in every frame. An exception from it is logged.
struct FrameSystem {
    /// Within a phase, a lower `order` runs first; give systems that share a phase different ones.
    FrameSystem(Phase phase, void (*run)(), int order = 0);
};

namespace Frame {

/// Runs one whole frame. Throws when called from inside one.
void Run();
/// Tells every created component on an active object.
void SendPause(bool paused);
void SendFocus(bool focused);
void SendQuit();
/// Destroys every object and runs the reset hooks. The engine can be used afresh afterwards.
void ShutDown();

} // namespace Frame
} // namespace Engine
