#pragma once

#include "engine/Engine.h"

namespace Engine {
class LineRenderer;
}

namespace FX {

/// Keeps the line renderer on its object in the shape of a flickering bolt.
class ChainLightning : public Engine::Component {
public:
    static void Describe(Engine::Type<ChainLightning>& type);

    /// Appends the bolt's points but for the last.
    void CollectLinPos(Vector3 startPos, Vector3 destPos, float displace)
    {
        Split(startPos, destPos, displace, MaxSplits);
    }

    float detail = 1;       ///< The displacement below which a segment stays straight.
    float displacement = 8; ///< The spread of the first midpoint; it halves with each split.
    Ref<Engine::Transform> EndPostion;
    Ref<Engine::Transform> StartPosition;
    float yOffset = 0;

private:
    static constexpr float RebuildSeconds = 0.05f;
    static constexpr int MaxSplits = 10;

    void OnCreate() override;
    void OnFrame() override;

    void Rebuild();
    void Split(Vector3 from, Vector3 to, float displace, int splitsLeft);
    /// The origin for a missing end.
    Vector3 PointOf(const Ref<Engine::Transform>& end) const;

    Ref<Engine::LineRenderer> _lineRender;
    std::vector<Vector3> _linePosList;
    float delta = RebuildSeconds;
};

} // namespace FX
