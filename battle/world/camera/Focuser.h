#pragma once

#include "engine/Engine.h"

namespace Kestrix {

/// Shows the player a place: pans the camera there, holds, and pans back, with every unit frozen meanwhile.
class Focuser : public Engine::Component {
public:
    static void Describe(Engine::Type<Focuser>& type);

    /// Begins a focus after the delay.
    void Run();
    /// Ends a hold that focusStay keeps.
    void Return() { _focusStay = false; }
    /// Called at the end of every later focus.
    void AddOnFinish(const Engine::Action& callback) { onFinish.Add(callback); }

    bool focusOnStart = false;
    bool focusStay = false;
    Ref<Engine::Transform> focusArea;
    float focusDelay = 0;
    float focusDuration = 0;
    Engine::Curve focusCurve = Engine::Curve::Linear(0, 0, 1, 1);
    float keepFocusDuration = 0;
    float focusReturnDuration = 0;
    Engine::Curve focusReturnCurve = Engine::Curve::Linear(0, 0, 1, 1);
    Vector3 focusOffset; ///< In the area's local space.

private:
    void OnStart() override;
    void OnFrame() override;
    void Begin();
    void Advance();
    Vector3 StepCameraPoint(Vector3 focusPoint);
    /// Of a request that cannot begin: no player, a dead one, nothing to look at, or no time.
    void Refuse();
    void Finish();

    Engine::Event<> onFinish;
    float restFocusDelay = 0;
    Vector3 cameraPosBackup;
    float restFocusTime = 0;
    bool _focusStay = false;
    bool _holding = false;
};

} // namespace Kestrix
