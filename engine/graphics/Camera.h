#pragma once

#include "engine/core/types/Type.h"
#include "engine/scene/SceneObject.h"

#include <array>

namespace Engine {

class CommandBuffer;
class RenderTexture;
class Shader;

/// There is no sky: Skybox clears to the background colour too.
enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };
enum class CameraEvent { BeforeOpaque, AfterOpaque, AfterTransparent, Count };
/// With Depth, what is drawn after the opaque things can sample "_CameraDepthTexture".
enum class DepthTextureMode { None = 0, Depth = 1, DepthNormals = 2, MotionVectors = 4 };
ENGINE_FLAGS(DepthTextureMode);
/// How the distance of transparent things is measured. Default follows the projection.
enum class TransparencySortMode { Default, Perspective, Orthographic, CustomAxis };

/// All that one camera can take over from another.
struct CameraSettings {
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    int cullingMask = Layers::Everything;
    bool orthographic = false;
    float orthographicSize = 5; ///< Half the height.
    float fieldOfView = 60;     ///< Vertical.
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;       ///< Cameras draw in rising depth, those with a target texture first.
    Rect rect{0, 0, 1, 1}; ///< Shares of the target.
    Ref<RenderTexture> targetTexture;
    bool allowHDR = true; ///< Image effects then get colours beyond 1.
    bool allowMSAA = true;
    bool useOcclusionCulling = true;
    DepthTextureMode depthTextureMode = DepthTextureMode::None;
    TransparencySortMode transparencySortMode = TransparencySortMode::Default;
    Vector3 transparencySortAxis = Vector3::Forward;
};

/// Looks along its object's +z. Screen points are pixels of its target from the bottom left, with z the distance in
/// front of the camera.
class Camera : public Component, public CameraSettings {
public:
    static constexpr const char* MainTag = "MainCamera";

    static void Describe(Type<Camera>& type);
    /// The first enabled camera whose object has the main tag, or null.
    static Ref<Camera> Main();
    /// The enabled cameras of active objects, in the order of enabling.
    static const std::vector<Ref<Camera>>& All();
    /// The one that is rendering, or null.
    static Ref<Camera> Current();

    bool Sees(int layer) const { return (cullingMask & Layers::Mask(layer)) != 0; }
    Rect PixelRect() const;
    void SetPixelRect(Rect pixels);
    int PixelWidth() const { return Math::RoundToInt(PixelRect().width); }
    int PixelHeight() const { return Math::RoundToInt(PixelRect().height); }
    /// Width over height: that of the pixel rectangle, unless one has been set.
    float Aspect() const;
    void SetAspect(float aspect) { _aspect = aspect; }
    void ResetAspect() { _aspect.reset(); }

    /// The camera looks along -z of this space.
    Matrix4 WorldToCameraMatrix() const;
    /// What is visible comes to lie within -1..1.
    Matrix4 ProjectionMatrix() const;
    void SetProjectionMatrix(const Matrix4& projection) { _projection = projection; }
    void ResetProjectionMatrix() { _projection.reset(); }

    Vector3 WorldToScreenPoint(Vector3 point) const;
    Vector3 ScreenToWorldPoint(Vector3 point) const;
    /// Viewport points go from 0 to 1 across the pixel rectangle.
    Vector3 WorldToViewportPoint(Vector3 point) const;
    Vector3 ViewportToWorldPoint(Vector3 point) const;
    /// Starts on the near plane.
    Ray ScreenPointToRay(Vector2 point) const;

    /// The settings, the aspect, the projection and the world pose.
    void CopyFrom(const Camera& other);
    /// Draws with `shader` in place of each material's own: with those of its passes that replace the value which the
    /// material's shader has for `tag`. None: back to normal.
    void SetReplacementShader(Ref<Shader> shader, std::string_view tag);
    const Ref<Shader>& ReplacementShader() const { return _replacementShader; }
    const std::string& ReplacementTag() const { return _replacementTag; }

    void AddCommandBuffer(CameraEvent event, Ref<CommandBuffer> buffer);
    void RemoveCommandBuffer(CameraEvent event, const Ref<CommandBuffer>& buffer);
    const std::vector<Ref<CommandBuffer>>& CommandBuffers(CameraEvent event) const;

    /// Draws now, also while disabled or inside another camera's image step. Nothing inside its own rendering.
    void Render();

    void OnEnable() override;
    void OnDisable() override;

    static inline Event<Ref<Camera>> onPreCull, onPreRender, onPostRender;

private:
    Vector2 TargetSize() const;

    std::optional<float> _aspect;
    std::optional<Matrix4> _projection;
    Ref<Shader> _replacementShader;
    std::string _replacementTag;
    std::array<std::vector<Ref<CommandBuffer>>, static_cast<int>(CameraEvent::Count)> _commandBuffers;
    bool _rendering = false;
};

} // namespace Engine
