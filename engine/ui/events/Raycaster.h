#pragma once

#include "engine/ui/UIBehaviour.h"
#include "engine/ui/events/PointerEventData.h"

namespace Engine {

/// Finds the objects under a screen point for the event system.
class BaseRaycaster : public UIBehaviour {
public:
    static void Describe(Type<BaseRaycaster>& type);
    /// The enabled ones.
    static const std::vector<BaseRaycaster*>& All();

    /// Appends its hits, in any order.
    virtual void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& hits) = 0;
    virtual Ref<Camera> EventCamera() const = 0;

    void OnEnable() override;
    void OnDisable() override;
};

/// Tests the graphics of the canvas on its object. A nested canvas needs its own.
class GraphicRaycaster : public BaseRaycaster {
public:
    void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& hits) override;
    Ref<Camera> EventCamera() const override;
};

/// Tests the colliders that the camera on its object sees. They lie behind that camera's canvases.
class PhysicsRaycaster : public BaseRaycaster {
public:
    static void Describe(Type<PhysicsRaycaster>& type);

    void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& hits) override;
    Ref<Camera> EventCamera() const override;

    int eventMask = Layers::Everything;
};

} // namespace Engine
