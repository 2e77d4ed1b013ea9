#pragma once

#include "engine/Engine.h"

namespace Engine {
class Material;
class Mesh;
} // namespace Engine

/// Draws a blob shadow under every registered unit, in one instanced draw. A battle scene has at most one.
class FakeShadow : public Engine::Component {
public:
    struct UnitInfo {
        Ref<Engine::Transform> transform;
        float size = 0;
        Ref<Engine::Collider> collider; ///< Without an enabled one the unit has no shadow.
    };

    static constexpr std::size_t MaxUnits = 100;

    static void Describe(Engine::Type<FakeShadow>& type);

    /// Ignored without a live instance, and beyond MaxUnits.
    static void AddUnit(Ref<Engine::Transform> transform, float size);
    /// Removes every entry of that transform.
    static void RemoveUnit(Ref<Engine::Transform> transform);

    const std::vector<UnitInfo>& Units() const { return units; }

    static inline bool enable = false; ///< Set by the graphics quality.
    static inline Ref<FakeShadow> instance;

    Ref<Engine::Mesh> mesh; ///< A quad, which a copy lying flat replaces at the start.
    Ref<Engine::Material> material;
    Vector3 offset; ///< Of the quad, in the unit's own frame.
    float scalefactor = 1;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    /// Moves the units that have a shadow to the front, in their order, and answers their number.
    std::size_t Compact();

    std::array<Engine::Matrix4, MaxUnits> matrices;
    std::vector<UnitInfo> units;
};
