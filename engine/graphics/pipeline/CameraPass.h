#pragma once

#include "engine/graphics/gl/Painter.h"
#include "engine/graphics/pipeline/FrameDraws.h"

namespace Engine {

class Camera;

/// One rendering of one camera: its hooks, its scene, its image effects.
class CameraPass {
public:
    explicit CameraPass(Camera& camera);
    CameraPass(const CameraPass&) = delete;
    ~CameraPass();

    void Run();

private:
    /// They may run any code, so they come before anything is collected.
    void RunHooks();
    void NotifyWatchers();
    template <class Step>
    void ForEachEffect(Step step);

    void DrawWithEffects(RenderTexture& target, Rect viewport);
    void DrawScene(RenderTexture& target, Rect viewport, bool clearDepth);
    Gl::ViewUniforms Uniforms() const;
    bool ClearsColor() const;
    bool NeedsDepthTexture() const;

    Camera& _camera;
    CanvasScope _canvases;
    std::optional<ScopedRenderTexture> _depthTexture;
    Ref<Texture> _outerDepthTexture; ///< Of the camera inside whose image step this one renders.
};

} // namespace Engine
