#pragma once

#include "ui/controls/UIRaycast.h"

namespace Engine {
class PolygonCollider2D;
}

/// Takes hits only inside the 2D polygon on its object.
class UIPolygonRaycast : public UIRaycast {
public:
    static void Describe(Engine::Type<UIPolygonRaycast>& type);

    bool IsRaycastLocationValid(Vector2 screenPoint, Ref<Engine::Camera> camera) override;
    void OnCreate() override;

private:
    Ref<Engine::PolygonCollider2D> _polygon;
};
