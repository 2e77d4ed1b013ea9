#pragma once

#include "engine/Engine.h"

namespace Engine {
class Camera;
class RectTransform;
} // namespace Engine

namespace Kestrix {

/// The knob of the floating joystick. Its base jumps to where a touch begins. Lengths are the canvas's local units.
class KexJoystick : public Engine::Component {
public:
    static void Describe(Engine::Type<KexJoystick>& type);

    /// These act on the joystick that started last, if there is one.
    static void Hide() { SetShown(false); }
    static void Show() { SetShown(true); }
    static bool IsAvailable();

    /// The drag, no longer than `dragLimit`.
    Vector2 GetValue() const { return value; }
    float GetMagnitude() const { return value.Magnitude(); }
    Vector2 StayPosition() const { return stayPosition; }
    /// No gesture starts a hold.
    bool Holding() const { return false; }
    bool Holded() { return false; }
    Vector2 SlideDirection() const { return slideDirection; }
    /// True once for each swipe.
    bool Slided() { return std::exchange(slideNotified, false); }

    /// Begins a drag unless the screen point lies in a reserved area.
    bool MaybeTouchBegin(Vector2 position);
    void OnTouchBegan(Vector2 position);
    void OnTouchStay(Vector2 position);
    void OnTouchEnd();

    int dragLimit = 50;
    int slideLimit = 90; ///< A swipe crosses this circle outward.
    Ref<Engine::RectTransform> joystickCanvas;
    Ref<Engine::RectTransform> joystickBase;
    List<Ref<Engine::RectTransform>> invalidBeginArea;
    Vector2 initialPos; ///< The base's resting place, as fractions of the screen.
    float holdingTimeThreshold = 0.5f;
    float holdingOffsetLimit = 25;
    int deltaHistoryFrame = 10;     ///< How many samples are searched for a swipe.
    float slideSpeedThreshold = 50; ///< The least step across the circle.

private:
    static void SetShown(bool shown);

    void OnStart() override;
    void OnFrame() override;
    void Rest();
    Vector2 ToCanvas(Vector2 screenPoint) const;
    Vector3& Sample(int number) { return deltaHistory[number % deltaHistory.size()]; }
    void FindSwipe();

    Ref<Engine::Camera> canvasCamera;
    Vector2 screenPos; ///< Of the base.
    bool touched = false;
    Vector2 stayPosition;
    bool slideNotified = false;
    std::vector<Vector3> deltaHistory; ///< A ring of drags, with z = 1 outside the slide limit.
    Vector2 slideDirection;
    int deltaHistoryIndex = 0;
    Vector2 value;
};

} // namespace Kestrix
