#pragma once

#include "engine/Engine.h"

namespace Engine {
class CameraBlur;
class Camera;
} // namespace Engine

namespace Kestrix {

/// The rig that follows the player, zooms, shakes and blurs. The static operations do nothing without a rig.
class CameraControl : public Engine::Component {
public:
    static void Describe(Engine::Type<CameraControl>& type);

    static Ref<Engine::Camera> GetMainCamera();
    /// It counts only while dynamic zoom is off.
    static void SetZoomFactor(float zoomFactor);
    /// At once, and past the limits.
    static void SetCameraPos(Vector3 pos);
    static void ManualFocus(Vector3 pos);
    static void StopManualFocus();
    static void TurnBlurOn();
    static void TurnBlurOff();
    /// Over a quarter of a real second, beside any fade that is running.
    static void FadeBlur(Ref<Engine::CameraBlur> blur, float startValue, float targetValue);

    /// Replaces a shake in progress; 0 changes nothing.
    void CameraShake(float magnitude);

    static inline Ref<CameraControl> instance;

    float trackSpeed = 0; ///< The share of the way that it covers in a second; 0 never follows.
    Vector3 posOffset;
    bool enableLimit = false;
    float minPosX = -30;
    float minPosZ = -30;
    float maxPosX = 30;
    float maxPosZ = 30;
    float zoomFactor = 1;
    bool enableDynamicZoom = true;
    float zoomVelocityFactor = 3; ///< The player's speed that doubles the distance.
    float zoomSpeed = 2;
    float shakeMultiplier = 0.5f;
    bool showGizmo = true;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDisable() override;
    void OnDebugDraw() override;

    void YieldToOtherListeners() const;
    void Shake();
    void Follow(Vector3 point);
    void ZoomToward(float distance, float size);

    Ref<Engine::Camera> cam; ///< On a child, which shake and zoom move locally.
    Ref<Engine::CameraBlur> blurEffect;
    float defaultZoom = 0;
    float defaultZoomOrtho = 0;
    bool manualFocus = false;
    Vector3 manualFocusPos;
    float camShakeMagnitude = 0;
};

} // namespace Kestrix
