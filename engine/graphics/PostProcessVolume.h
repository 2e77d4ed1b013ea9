#pragma once

#include "engine/assets/Asset.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

class Camera;
class RenderTexture;

/// Blurs what is out of focus as a lens on 35 mm film would.
class DepthOfField : public Object {
public:
    static void Describe(Type<DepthOfField>& type);

    /// Inside the image step of a camera, whose depth it needs in "_CameraDepthTexture".
    void Draw(RenderTexture& source, RenderTexture& destination) const;

    float focusDistance = 10; ///< World units, taken as metres.
    float aperture = 5.6f;    ///< The f-number.
    float focalLength = 50;   ///< Millimetres.
};

class PostProcessProfile : public Asset {
public:
    static void Describe(Type<PostProcessProfile>& type);

    Ref<DepthOfField> depthOfField; ///< May be none.
};

/// Applies its profile to the camera on its own object, or else to the main camera, before the image effects.
class PostProcessVolume : public Component {
public:
    static void Describe(Type<PostProcessVolume>& type);
    /// That of the last enabled volume for this camera, or null.
    static Ref<DepthOfField> DepthOfFieldFor(const Camera& camera);

    void OnEnable() override;
    void OnDisable() override;

    Ref<PostProcessProfile> profile;
};

} // namespace Engine
