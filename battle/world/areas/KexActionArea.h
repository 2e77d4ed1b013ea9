#pragma once

#include "engine/Engine.h"

namespace Kestrix {

/// A part of the playable area: the unit square on the transform's local x and z, at any height.
class KexActionArea : public Engine::Component {
public:
    /// True everywhere when the scene has no area.
    static bool IsInsideAnyArea(Vector3 position);
    bool IsInside(Vector3 position) const;

    static inline std::vector<Ref<KexActionArea>> aliveAreas;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnDebugDraw() override;
};

} // namespace Kestrix
