#pragma once

#include "engine/Engine.h"

namespace Engine {
class Camera;
class Image;
class RectTransform;
} // namespace Engine

namespace Kestrix_UI {

/// What the HUD's widgets and pools share.
class UI {
public:
    static float GetScaleFactor();
    /// A copy beside `source`, at scale 1. An empty name keeps the source's.
    static Ref<Engine::SceneObject> Clone(Engine::SceneObject& source, const std::string& name = "",
                                          Vector3 posOffset = {});

    /// Zero when the point's ray misses the rectangle's plane.
    static Vector2 ScreenToLocal(const Engine::RectTransform& space, Vector2 screenPoint,
                                 const Ref<Engine::Camera>& camera);
    /// Nothing for an absent object.
    static void SetShown(const Ref<Engine::SceneObject>& object, bool shown);
    /// Nothing for an absent image; 0 of 0 is empty.
    static void SetFill(const Ref<Engine::Image>& image, float part, float whole);
    /// A trailing bar sinks toward the leading one by `step` a call, and rises with it at once.
    static void Trail(const Ref<Engine::Image>& trailing, const Ref<Engine::Image>& leading, float step);

    static inline float referenceWidth = 800;
};

} // namespace Kestrix_UI
