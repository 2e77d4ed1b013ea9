/*
 * Computes the lens values for the depth of field blur and picks which volume's effect a camera
 * gets. Volumes enter a shared list when enabled and leave it when disabled, and the lookup walks
 * that list.
 */
#include "engine/graphics/PostProcessVolume.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"

namespace Engine {
namespace {

constexpr float FilmHeight = 0.024f;
constexpr float MetresPerMillimetre = 0.001f;
constexpr float LeastAperture = 0.05f;
/// As a share of the picture's height; beyond it the samples would show.
constexpr float LargestRadius = 0.02f;

// Holds plain pointers in the order of enabling, so a volume must be taken out before it is
// destroyed.
std::vector<PostProcessVolume*> enabledVolumes;

} // namespace

ENGINE_TYPE(DepthOfField);
ENGINE_TYPE(PostProcessProfile, Asset);
ENGINE_TYPE(PostProcessVolume, Component);

void DepthOfField::Describe(Type<DepthOfField>& type)
{
    type.Field("focusDistance", &DepthOfField::focusDistance)
        .Field("aperture", &DepthOfField::aperture)
        .Field("focalLength", &DepthOfField::focalLength);
}

void DepthOfField::Draw(RenderTexture& source, RenderTexture& destination) const
{
    const float lens = focalLength * MetresPerMillimetre;
    // Keeps focus - lens at least one focal length, so the division below can't reach zero or turn
    // negative for a positive focal length.
    const float focus = std::max(focusDistance, 2 * lens);
    // The blur circle of an infinitely distant point, in metres on the film. At 50 mm, f/5.6 and
    // 10 m it is 0.0025 / (5.6 * 9.95), about 0.000045; the shader gets its radius as a share of
    // the film's height, about 0.00093.
    const float diameterAtInfinity = lens * lens / (std::max(aperture, LeastAperture) * (focus - lens));
    const Ref<Material> material = Material::BuiltIn("DepthOfField");
    material->SetVector("_Lens", {focus, diameterAtInfinity / 2 / FilmHeight, LargestRadius, 0});
    Graphics::Blit(source, destination, material);
}

void PostProcessProfile::Describe(Type<PostProcessProfile>& type)
{
    type.Field("depthOfField", &PostProcessProfile::depthOfField);
}

void PostProcessVolume::Describe(Type<PostProcessVolume>& type)
{
    type.Field("profile", &PostProcessVolume::profile);
}

Ref<DepthOfField> PostProcessVolume::DepthOfFieldFor(const Camera& camera)
{
    Ref<DepthOfField> found;
    for (const PostProcessVolume* volume : enabledVolumes) {
        const Ref<Camera> own = volume->GetComponent<Camera>();
        // The loop goes on after a match, so the volume enabled last wins.
        if ((own ? own : Camera::Main()) == &camera && volume->profile && volume->profile->depthOfField)
            found = volume->profile->depthOfField;
    }
    return found;
}

void PostProcessVolume::OnEnable()
{
    enabledVolumes.push_back(this);
}

void PostProcessVolume::OnDisable()
{
    std::erase(enabledVolumes, this);
}

} // namespace Engine
