#pragma once

#include "engine/scene/SceneObject.h"

namespace Engine {

class Camera;

enum class PointerButton { Left, Right, Middle };

/// One object under a screen point.
struct RaycastResult {
    static void Describe(Type<RaycastResult>& type);

    Ref<SceneObject> sceneObject;
    Ref<Camera> camera; ///< Null on an overlay canvas.
    int sortingOrder = 0;
    float distance = 0; ///< From the camera.
};

/// The state of one finger or mouse button. The event system reuses it for as long as that pointer exists.
class PointerEventData : public Object {
public:
    static void Describe(Type<PointerEventData>& type);

    int pointerId = -1; ///< A finger's id; -1, -2 and -3 for the left, right and middle mouse button.
    PointerButton button = PointerButton::Left;
    Vector2 position; ///< Screen pixels.
    Vector2 delta;    ///< Since the last frame.
    Vector2 pressPosition;
    Vector2 scrollDelta;
    RaycastResult pointerCurrentRaycast; ///< What is under the pointer now.
    Ref<Camera> pressEventCamera;        ///< Null for a press on an overlay canvas.
    Ref<SceneObject> pointerEnter;
    Ref<SceneObject> pointerPress;
    Ref<SceneObject> pointerClick; ///< Gets the click if the pointer is released over it; cleared to cancel that.
    Ref<SceneObject> pointerDrag;
    bool dragging = false;
    bool useDragThreshold = true;
};

} // namespace Engine
