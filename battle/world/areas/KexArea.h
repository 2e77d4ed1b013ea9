#pragma once

#include "engine/Engine.h"

namespace Kestrix {

/// A spawn area on the ground: a rectangle with the local scale's x and z as half-extents, or a circle.
class KexArea : public Engine::Component {
public:
    enum class _AreaType { Square, Circle };

    static void Describe(Engine::Type<KexArea>& type);

    /// A random point. In a circle the points crowd toward the centre.
    Vector3 GetPosition() const;
    /// The yaw alone.
    Quaternion GetRotation() const;
    /// The circle's radius.
    float GetMaximumScale() const;

    _AreaType type = _AreaType::Square;
    Ref<Engine::Transform> thisT;
    Color gizmoColor = Color::White;

private:
    void OnCreate() override;
    void OnDebugDraw() override;
    Engine::Transform& AreaTransform() const { return thisT ? *thisT : GetTransform(); }
};

} // namespace Kestrix
