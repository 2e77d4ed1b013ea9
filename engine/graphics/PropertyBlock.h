#pragma once

#include "engine/graphics/ShaderValues.h"
#include "engine/graphics/SphericalHarmonics.h"

namespace Engine {

/// Values that override a material's for one draw. Element i of an array belongs to instance i. Setting and copying
/// reuse the storage that the block already has.
class PropertyBlock : public ShaderValues {
public:
    /// For a property that the shader declares as `@instanced`.
    void SetVectorArray(PropertyId id, std::span<const Vector4> values);
    void SetLightProbes(std::span<const SphericalHarmonics> probes) { _probes.assign(probes.begin(), probes.end()); }
    void SetOcclusionProbes(std::span<const Vector4> probes) { _occlusion.assign(probes.begin(), probes.end()); }

    /// Empty when it was never set.
    std::span<const Vector4> VectorArray(PropertyId id) const;
    std::span<const SphericalHarmonics> Probes() const { return _probes; }
    std::span<const Vector4> OcclusionProbes() const { return _occlusion; }

private:
    std::vector<std::pair<PropertyId, std::vector<Vector4>>> _arrays;
    std::vector<SphericalHarmonics> _probes;
    std::vector<Vector4> _occlusion;
};

} // namespace Engine
