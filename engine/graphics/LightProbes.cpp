/*
 * Estimates the light at arbitrary positions from probes measured nearby. Interpolate first gives
 * every output the ambient light and no occlusion, then lets the current set's Blend overwrite
 * them. Blend keeps the nearest few probes and mixes their terms and occlusion by normalised
 * weights.
 */
#include "engine/graphics/LightProbes.h"

#include "engine/core/types/Type.h"
#include "engine/graphics/RenderSettings.h"

namespace Engine {
namespace {

constexpr int BlendedProbes = 4;
// Caps a weight at about a million, so a position exactly on a probe does not divide by zero.
constexpr float LeastSquaredDistance = 1e-6f;
constexpr Vector4 NoOcclusion{1, 1, 1, 1};

} // namespace

ENGINE_TYPE(LightProbes, Asset);
ENGINE_TYPE(LightProbes::Probe);

void LightProbes::Probe::Describe(Type<Probe>& type)
{
    type.Field("position", &Probe::position).Field("terms", &Probe::terms).Field("occlusion", &Probe::occlusion);
}

void LightProbes::Describe(Type<LightProbes>& type)
{
    type.Field("probes", &LightProbes::probes)
        .Property("count", [](const LightProbes& self) { return static_cast<int>(self.probes.size()); })
        .StaticProperty(
            "current", [] { return RenderSettings::Current().lightProbes; },
            [](Ref<LightProbes> probes) { RenderSettings::Current().lightProbes = probes; });
}

void LightProbes::Interpolate(std::span<const Vector3> positions, std::span<SphericalHarmonics> light,
                              std::span<Vector4> occlusion)
{
    const RenderSettings& settings = RenderSettings::Current();
    std::fill_n(light.begin(), positions.size(), SphericalHarmonics::Uniform(settings.ambientLight));
    std::fill_n(occlusion.begin(), positions.size(), NoOcclusion);
    if (!settings.lightProbes)
        return;
    for (std::size_t i = 0; i < positions.size(); ++i)
        settings.lightProbes->Blend(positions[i], light[i], occlusion[i]);
}

/// Weighs the nearest few by their inverse squared distance. Leaves the outputs alone when there are none.
void LightProbes::Blend(Vector3 position, SphericalHarmonics& light, Vector4& occlusion) const
{
    struct Weighted {
        float weight = 0;
        const Probe* probe = nullptr;
    };
    std::array<Weighted, BlendedProbes> nearest;
    for (const Probe& probe : probes) {
        const float weight = 1 / std::max((probe.position - position).SqrMagnitude(), LeastSquaredDistance);
        // The slot with the smallest weight holds the farthest probe kept so far, or is still
        // empty with weight 0, so empty slots fill first.
        Weighted& lightest = *std::ranges::min_element(nearest, {}, &Weighted::weight);
        if (weight > lightest.weight)
            lightest = {weight, &probe};
    }

    float total = 0;
    for (const Weighted& one : nearest)
        total += one.weight;
    if (total == 0)
        return;

    // Cleared only after the early return, which lets the ambient defaults survive an empty set.
    light = {};
    occlusion = {};
    for (const auto& [weight, probe] : nearest) {
        if (!probe)
            continue;
        // Probes at distances 1 and 2 weigh 1 and 0.25, so their shares are 0.8 and 0.2.
        occlusion = occlusion + probe->occlusion * (weight / total);
        for (std::size_t term = 0; term < std::min(probe->terms.size(), light.terms.size()); ++term)
            light.terms[term] += probe->terms[term] * (weight / total);
    }
}

} // namespace Engine
