#pragma once

#include "engine/graphics/Renderer.h"

namespace Engine {

/// A ribbon through points that turns to face the camera. Its texture is stretched once along it.
class LineRenderer : public Renderer {
public:
    static constexpr int MaxPositions = 1 << 20;

    static void Describe(Type<LineRenderer>& type);

    int PositionCount() const { return static_cast<int>(_positions.size()); }
    /// Earlier points stay and new ones are zero. Clamped to 0..MaxPositions.
    void SetPositionCount(int count);
    /// Both throw when out of range.
    Vector3 GetPosition(int index) const;
    void SetPosition(int index, Vector3 position);
    void AddPosition(Vector3 position) { _positions.push_back(position); }

    RendererGeometry BuildGeometry(const Viewpoint& viewpoint) override;

    bool useWorldSpace = true;
    float startWidth = 1; ///< World units, whatever the object's scale.
    float endWidth = 1;
    Color startColor = Color::White;
    Color endColor = Color::White;

private:
    Vector3 WorldPoint(int index) const;

    std::vector<Vector3> _positions{{0, 0, 0}, {0, 0, 1}};
    Ref<Mesh> _ribbon;
};

} // namespace Engine
