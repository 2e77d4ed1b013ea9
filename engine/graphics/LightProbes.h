#pragma once

#include "engine/assets/Asset.h"
#include "engine/graphics/SphericalHarmonics.h"

namespace Engine {

/// Light measured at points of a level. The set in use is `RenderSettings::lightProbes`.
class LightProbes : public Asset {
public:
    struct Probe {
        static void Describe(Type<Probe>& type);

        Vector3 position;
        std::vector<Vector3> terms;    ///< The first terms of its SphericalHarmonics; the rest are zero.
        Vector4 occlusion{1, 1, 1, 1}; ///< x is the share of the main light that gets here.
    };

    static void Describe(Type<LightProbes>& type);
    /// Blends the nearest probes for each position; without probes, the ambient light and no occlusion. The outputs
    /// must be as long as `positions`.
    static void Interpolate(std::span<const Vector3> positions, std::span<SphericalHarmonics> light,
                            std::span<Vector4> occlusion);

    std::vector<Probe> probes;

private:
    void Blend(Vector3 position, SphericalHarmonics& light, Vector4& occlusion) const;
};

} // namespace Engine
