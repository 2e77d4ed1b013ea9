/*
 * Renders one camera into its target texture or the shared screen picture. Run calls the hooks
 * first, then draws the scene either straight into the target or, when image effects or a depth
 * texture are wanted, into a temporary picture that is copied back at the end. DrawScene fills the
 * shared draw list, prepares shadows, then draws opaque things before transparent ones. Effects
 * and watchers may start another camera's pass, so the shared state is either restored or no
 * longer needed by the time they run.
 */
#include "engine/graphics/pipeline/CameraPass.h"

#include "engine/core/DebugLines.h"
#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/ImageEffect.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/PostProcessVolume.h"
#include "engine/graphics/QualitySettings.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/graphics/pipeline/Blit.h"
#include "engine/graphics/pipeline/ScreenPicture.h"
#include "engine/graphics/pipeline/ShadowMap.h"

namespace Engine {
namespace {

constexpr int DepthBits = 24;
constexpr const char* DepthProperty = "_CameraDepthTexture";

/// One serves all cameras: no other camera renders between collecting and drawing.
DrawList drawList;
/// A stack, since a watcher may render another camera.
std::vector<RenderWatcher*> watchers;
Ref<Mesh> debugLines;
const ResetHook dropDebugLines([] { debugLines = nullptr; });

void DrawDebugLines(Gl::Painter& painter)
{
    if (DebugLines::Current().empty())
        return;
    if (!debugLines)
        debugLines = New<Mesh>();
    // The mesh is kept from pass to pass, so the lines of the previous one must go first.
    debugLines->Clear();
    for (const DebugLines::Line& line : DebugLines::Current()) {
        for (const Vector3 end : {line.from, line.to}) {
            // The index is read before its vertex is added, so it names that vertex. No vertices
            // are shared: two lines give the indices 0, 1, 2, 3.
            debugLines->indices.push_back(static_cast<std::uint32_t>(debugLines->vertices.size()));
            debugLines->vertices.push_back({end, Color32::From(line.color)});
        }
    }
    debugLines->Apply();
    painter.Draw({.mesh = debugLines.Get(),
                  .indices = debugLines->SubMesh(0),
                  .material = Material::BuiltIn("Sprite").Get(),
                  .lines = true});
}

bool CastsShadows(const Ref<Light>& light)
{
    return light && light->castShadows && QualitySettings::Current().shadows != ShadowQuality::None;
}

} // namespace

CameraPass::CameraPass(Camera& camera)
    : _camera(camera), _outerDepthTexture(Shader::Globals().GetTexture(DepthProperty))
{}

CameraPass::~CameraPass()
{
    // This runs before the members are destroyed, so the global property lets go of this pass's
    // depth texture before that temporary is given up.
    Shader::Globals().SetTexture(DepthProperty, _outerDepthTexture);
}

void CameraPass::Run()
{
    RunHooks();
    const Rect viewport = _camera.PixelRect();
    // Tested after the hooks, since these may destroy the camera or change its rectangle. A pass
    // that stops here does not call onPostRender either.
    if (_camera.IsDestroyed() || viewport.width <= 0 || viewport.height <= 0)
        return;
    RenderTexture& target = _camera.targetTexture ? *_camera.targetTexture : ScreenPicture::Target();

    bool hasEffects = false;
    ForEachEffect([&](ImageEffect&) { hasEffects = true; });
    // A depth texture alone is reason enough for the longer route, because only DrawWithEffects
    // creates _depthTexture.
    if (hasEffects || NeedsDepthTexture())
        DrawWithEffects(target, viewport);
    else
        DrawScene(target, viewport, _camera.clearFlags != CameraClearFlags::Nothing);
    Camera::onPostRender(_camera);
}

template <class Step>
void CameraPass::ForEachEffect(Step step)
{
    const auto& components = _camera.Owner().Components();
    // Goes by index and reads the size anew each time, since a step may add components to the
    // object. The Ref holds the effect while its step runs.
    for (std::size_t i = 0; i < components.size(); ++i)
        if (const Ref<ImageEffect> effect = Cast<ImageEffect>(components[i]); effect && effect->IsActiveAndEnabled())
            Guarded([&] { step(*effect); });
}

// The cull hooks come before the watchers, so the frustum that NotifyWatchers builds already
// reflects any change they made to the camera.
void CameraPass::RunHooks()
{
    Guarded([this] { Camera::onPreCull(_camera); });
    ForEachEffect([](ImageEffect& effect) { effect.OnBeforeCull(); });
    NotifyWatchers();
    Guarded([this] { Camera::onPreRender(_camera); });
    ForEachEffect([](ImageEffect& effect) { effect.OnBeforeRender(); });
}

void CameraPass::NotifyWatchers()
{
    const Frustum frustum(_camera.ProjectionMatrix() * _camera.WorldToCameraMatrix());
    // Marks where this pass's share of the stack begins. If an outer pass has 3 watchers listed, a
    // nested one starts at 3 and cuts the stack back to 3 when done, so the outer loop finds its
    // own entries and size unchanged.
    const std::size_t first = watchers.size();
    for (Renderer* renderer : Renderer::Running()) {
        if (!_camera.Sees(renderer->Owner().Layer()))
            continue;
        for (const Ref<Component>& component : renderer->Owner().Components()) {
            RenderWatcher* watcher = Cast<RenderWatcher>(component.Get());
            if (watcher && frustum.Touches(renderer->WorldBounds()))
                watchers.push_back(watcher);
        }
    }
    // Called only after the search is complete, since a watcher may add or remove renderers and so
    // disturb a walk over the running ones. Access is by index because a nested pass can make the
    // vector move its storage.
    for (std::size_t i = first; i < watchers.size(); ++i)
        if (watchers[i]->IsActiveAndEnabled())
            Guarded([&] { watchers[i]->OnWillRender(_camera); });
    watchers.resize(first);
}

bool CameraPass::ClearsColor() const
{
    // Skybox counts as a colour clear too, and DrawScene then fills with the background colour.
    return _camera.clearFlags == CameraClearFlags::SolidColor || _camera.clearFlags == CameraClearFlags::Skybox;
}

bool CameraPass::NeedsDepthTexture() const
{
    return HasAny(_camera.depthTextureMode, DepthTextureMode::Depth) || PostProcessVolume::DepthOfFieldFor(_camera);
}

/// A camera that does not clear starts from what the target shows, so its effects work on that too.
void CameraPass::DrawWithEffects(RenderTexture& target, Rect viewport)
{
    const int width = _camera.PixelWidth();
    const int height = _camera.PixelHeight();
    // The temporary picture is only as large as the viewport, so the same area starts at 0,0
    // there, wherever it lies in the target.
    const Rect whole = Rect::FromMinMax({}, viewport.Size());
    const auto format = _camera.allowHDR ? RenderTextureFormat::ARGBHalf : RenderTextureFormat::Default;
    const ScopedRenderTexture picture(width, height, DepthBits, format);
    // Needs no depth buffer, since the scene itself is drawn only into the first picture.
    const ScopedRenderTexture spare(width, height, 0, format);
    if (NeedsDepthTexture())
        _depthTexture.emplace(width, height, DepthBits, RenderTextureFormat::Depth);
    if (!ClearsColor())
        CopyPixels(target, viewport, *picture, whole);
    // Depth is cleared whatever the camera's flags say, because CopyPixels brings over colour but
    // not the target's depth.
    DrawScene(*picture, whole, true);

    RenderTexture* source = &*picture;
    RenderTexture* destination = &*spare;
    if (const Ref<DepthOfField> depthOfField = PostProcessVolume::DepthOfFieldFor(_camera)) {
        depthOfField->Draw(*source, *destination);
        std::swap(source, destination);
    }
    ForEachEffect([&](ImageEffect& effect) {
        // An effect may choose to write nothing. Swapping then would pass old contents on to the
        // next effect, so the two trade places only when the write count has changed. Source
        // therefore names the latest picture at each step and at the final copy.
        const unsigned writes = destination->WriteCount();
        effect.OnImageStep(*source, *destination);
        if (destination->WriteCount() != writes)
            std::swap(source, destination);
    });
    CopyPixels(*source, whole, target, viewport);
}

void CameraPass::DrawScene(RenderTexture& target, Rect viewport, bool clearDepth)
{
    drawList.Collect(_camera, _canvases.Canvases());
    Gl::View view{target, viewport, Gl::View::Purpose::Picture, Uniforms()};

    std::optional<ShadowMap> shadows;
    // Shadows need something to fall on. Commands replayed after the opaque things count as well,
    // since they are not in the draw list.
    const bool hasReceivers = drawList.HasOpaque() || !_camera.CommandBuffers(CameraEvent::AfterOpaque).empty();
    if (const Ref<Light> light = Light::Main(); CastsShadows(light) && hasReceivers && !_camera.ReplacementShader()) {
        // The optional keeps the shadow map alive until the end of this function, past the last
        // draw that may sample it. It comes after Collect because it takes its casters from the
        // draw list.
        view.uniforms.worldToShadow = shadows.emplace(_camera, *light, drawList).WorldToShadow();
        // Uniforms leaves this component at 0, so it stays 0 whenever no shadow map is made.
        view.uniforms.lightColor.w = Math::Clamp01(light->shadowStrength);
    }

    Gl::Painter painter(view);
    painter.Clear(ClearsColor() ? std::optional(_camera.backgroundColor) : std::nullopt, clearDepth);
    DrawList::Replay(painter, _camera.CommandBuffers(CameraEvent::BeforeOpaque));
    drawList.DrawOpaque(painter);
    DrawList::Replay(painter, _camera.CommandBuffers(CameraEvent::AfterOpaque));
    // Taken between the opaque and the transparent things, so transparent materials can read the
    // depth of what lies behind them without finding themselves in it.
    if (_depthTexture) {
        CopyDepth(target, **_depthTexture);
        Shader::Globals().SetTexture(DepthProperty, **_depthTexture);
        // CopyDepth has bound other framebuffers and switched off the scissor test, so the painter
        // must take up its own view again.
        painter.Resume();
    }
    drawList.DrawTransparent(painter);
    DrawList::Replay(painter, _camera.CommandBuffers(CameraEvent::AfterTransparent));
    if (_camera.Sees(Layers::Default) && !_camera.targetTexture)
        DrawDebugLines(painter);
}

Gl::ViewUniforms CameraPass::Uniforms() const
{
    Gl::ViewUniforms uniforms;
    const Matrix4 projection = _camera.ProjectionMatrix();
    uniforms.worldToCamera = _camera.WorldToCameraMatrix();
    uniforms.worldToClip = projection * uniforms.worldToCamera;
    uniforms.clipToCamera = projection.Inverse();
    uniforms.cameraPosition = Vector4::From(_camera.GetTransform().Position(), 1);
    if (const Ref<Light> light = Light::Main()) {
        // Negated, so that it points from the scene towards the light.
        uniforms.lightDirection = Vector4::From(-light->GetTransform().Forward());
        uniforms.lightColor = (light->color * light->intensity).WithAlpha(0).ToVector();
    }
    const RenderSettings& settings = RenderSettings::Current();
    uniforms.fogColor = settings.fogColor.ToVector();
    // The first component is both switch and mode: 0 when fog is off, otherwise the number of the
    // fog mode.
    uniforms.fogShape = {settings.fog ? static_cast<float>(settings.fogMode) : 0, settings.fogDensity,
                         settings.fogStartDistance, settings.fogEndDistance};
    return uniforms;
}

} // namespace Engine
