/*
 * Holds the list of enabled cameras, converts points between world, viewport and screen, and
 * starts a camera's rendering. The conversions all rest on WorldToCameraMatrix and
 * ProjectionMatrix or their inverse, with PixelRect linking viewport shares to pixels. Matrices
 * are computed afresh at each call, so a changed setting or pose counts at once. Render marks the
 * camera as current, hands the drawing to CameraPass and then puts the outer camera back.
 */
#include "engine/graphics/Camera.h"

#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/device/Screen.h"
#include "engine/graphics/CommandBuffer.h"
#include "engine/graphics/ImageEffect.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/gl/Context.h"
#include "engine/graphics/pipeline/CameraPass.h"

namespace Engine {
namespace {

// In order of enabling, which decides the camera Main returns when several carry the tag.
std::vector<Ref<Camera>> enabledCameras;
Camera* current = nullptr;

const ResetHook resetEvents([] {
    enabledCameras.clear();
    Camera::onPreCull = {};
    Camera::onPreRender = {};
    Camera::onPostRender = {};
});

// Finds the world point at `distance` ahead of the camera under a viewport point. It takes two
// points of the line of sight in camera space, at clip depths -1 and 0, and follows the line to
// the wanted depth, which suits both kinds of projection.
Vector3 Unproject(const Camera& camera, Vector2 viewportPoint, float distance)
{
    const Matrix4 clipToCamera = camera.ProjectionMatrix().Inverse();
    // Viewport 0..1 becomes clip -1..1: 0.75 gives 0.5.
    const Vector2 clip = viewportPoint * 2 - Vector2::One;
    const Vector3 near = clipToCamera.ProjectPoint(Vector3::From(clip, -1));
    const Vector3 middle = clipToCamera.ProjectPoint(Vector3::From(clip, 0));
    // Camera space looks along -z, hence the minus. For an orthographic camera with planes at 1
    // and 3, the two points lie at z -1 and -2; distance 3 gives (-3 + 1) / (-2 + 1) = 2, past the
    // second point, so the blend must not be clamped.
    const Vector3 seen = Vector3::LerpUnclamped(near, middle, (-distance - near.z) / (middle.z - near.z));
    // The object looks along +z, so z is turned back to a positive distance before the rotation.
    // The object's scale plays no part.
    return camera.GetTransform().Position() + camera.GetTransform().Rotation() * seen.WithZ(distance);
}

// Undoes the pixel step of WorldToScreenPoint: in a rectangle that starts at 360 and is 360 wide,
// x 540 is 0.5.
Vector2 ToViewport(Rect pixels, Vector2 point)
{
    return {(point.x - pixels.x) / pixels.width, (point.y - pixels.y) / pixels.height};
}

} // namespace

ENGINE_TYPE(Camera, Component);
ENGINE_TYPE(ImageEffect, Component);
ENGINE_ENUM(CameraClearFlags, Skybox, SolidColor, Depth, Nothing);
ENGINE_ENUM(DepthTextureMode, None, Depth, DepthNormals, MotionVectors);
ENGINE_ENUM(TransparencySortMode, Default, Perspective, Orthographic, CustomAxis);

void Camera::Describe(Type<Camera>& type)
{
    type.Order(EngineOrder)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("depth", &Camera::depth)
        .Field("rect", &Camera::rect)
        .Field("targetTexture", &Camera::targetTexture)
        .Field("allowHDR", &Camera::allowHDR)
        .Field("allowMSAA", &Camera::allowMSAA)
        .Field("useOcclusionCulling", &Camera::useOcclusionCulling)
        .Field("depthTextureMode", &Camera::depthTextureMode)
        .Field("transparencySortMode", &Camera::transparencySortMode)
        .Field("transparencySortAxis", &Camera::transparencySortAxis)
        .Property("aspect", &Camera::Aspect, &Camera::SetAspect)
        .Property("pixelRect", &Camera::PixelRect, &Camera::SetPixelRect)
        .Property("pixelWidth", &Camera::PixelWidth)
        .Property("pixelHeight", &Camera::PixelHeight)
        .StaticProperty("main", &Camera::Main)
        .StaticProperty("current", &Camera::Current)
        .StaticProperty("allCameras", &Camera::All)
        .StaticField("onPreCull", &Camera::onPreCull)
        .StaticField("onPreRender", &Camera::onPreRender)
        .StaticField("onPostRender", &Camera::onPostRender)
        .Method("ResetAspect", &Camera::ResetAspect)
        .Method("ResetProjectionMatrix", &Camera::ResetProjectionMatrix)
        .Method("WorldToScreenPoint", &Camera::WorldToScreenPoint)
        .Method("ScreenToWorldPoint", &Camera::ScreenToWorldPoint)
        .Method("WorldToViewportPoint", &Camera::WorldToViewportPoint)
        .Method("ViewportToWorldPoint", &Camera::ViewportToWorldPoint)
        .Method("ScreenPointToRay", &Camera::ScreenPointToRay)
        .Method("CopyFrom", &Camera::CopyFrom)
        .Method("SetReplacementShader", &Camera::SetReplacementShader)
        .Method("Render", &Camera::Render)
        .Holds(&Camera::_replacementShader, &Camera::_commandBuffers);
}

Ref<Camera> Camera::Main()
{
    for (const Ref<Camera>& camera : enabledCameras)
        if (camera->Owner().tag == MainTag)
            return camera;
    return nullptr;
}

const std::vector<Ref<Camera>>& Camera::All()
{
    return enabledCameras;
}

Ref<Camera> Camera::Current()
{
    return current;
}

void Camera::OnEnable()
{
    enabledCameras.emplace_back(this);
}

void Camera::OnDisable()
{
    std::erase(enabledCameras, this);
}

Vector2 Camera::TargetSize() const
{
    return targetTexture ? targetTexture->Size() : Screen::Size();
}

Rect Camera::PixelRect() const
{
    // Rounds corners, not sizes, so two cameras that share an edge at 0.5 get the same pixel
    // there, with neither gap nor overlap. Clamping keeps the rectangle within the target.
    const auto pixelOf = [size = TargetSize()](Vector2 share) {
        return Vector2{Math::Round(Math::Clamp01(share.x) * size.x), Math::Round(Math::Clamp01(share.y) * size.y)};
    };
    return Rect::FromMinMax(pixelOf(rect.Min()), pixelOf(rect.Max()));
}

void Camera::SetPixelRect(Rect pixels)
{
    const Vector2 size = TargetSize();
    // Stored as shares of the present target, so choose the target first. When the target's size
    // changes later, the rectangle scales with it.
    rect = {pixels.x / size.x, pixels.y / size.y, pixels.width / size.x, pixels.height / size.y};
}

float Camera::Aspect() const
{
    const Rect pixels = PixelRect();
    // A rectangle without height counts as square, which avoids a division by zero.
    return _aspect.value_or(pixels.height > 0 ? pixels.width / pixels.height : 1);
}

Matrix4 Camera::WorldToCameraMatrix() const
{
    const Transform& pose = GetTransform();
    // Applied from right to left: move, turn, then flip z. With an unrotated camera at z -10, the
    // world origin ends up at z -10 in camera space, 10 ahead.
    return Matrix4::Scale({1, 1, -1}) * Matrix4::Rotate(pose.Rotation().Inverse()) *
           Matrix4::Translate(-pose.Position());
}

Matrix4 Camera::ProjectionMatrix() const
{
    // A projection that was set by hand overrides lens, planes and aspect until it is reset.
    if (_projection)
        return *_projection;
    const float range = nearClipPlane - farClipPlane;
    const float sum = nearClipPlane + farClipPlane;
    // Scale that brings the upper edge to 1. An orthographic size of 5 gives 0.2; a field of view
    // of 60 degrees gives 1 / tan(30°), about 1.73.
    const float y = 1 / (orthographic ? orthographicSize : std::tan(fieldOfView / 2 * Math::DegreesToRadians));
    const float x = y / Aspect();
    if (orthographic)
        return {{{x, 0, 0, 0}, {0, y, 0, 0}, {0, 0, 2 / range, 0}, {0, 0, sum / range, 1}}};
    // The inner lists are columns, so the -1 makes w the distance ahead. With planes at 1 and 3, a
    // point 1 ahead gets z -1 and w 1, hence depth -1; a point 3 ahead gets 3 and 3, hence depth
    // 1.
    return {{{x, 0, 0, 0}, {0, y, 0, 0}, {0, 0, sum / range, -1}, {0, 0, 2 * nearClipPlane * farClipPlane / range, 0}}};
}

Vector3 Camera::WorldToViewportPoint(Vector3 point) const
{
    const Vector3 seen = WorldToCameraMatrix().TransformPoint(point);
    const Vector4 clip = ProjectionMatrix() * Vector4::From(seen, 1);
    // In perspective, w is 0 for points in the camera's own plane, which have no place in the
    // picture.
    if (clip.w == 0)
        return {};
    // The z returned is the distance ahead, not clip depth, so ViewportToWorldPoint can take it
    // back. It is negative behind a camera, where a perspective x and y come out mirrored: test z
    // before using them.
    return {(clip.x / clip.w + 1) / 2, (clip.y / clip.w + 1) / 2, -seen.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 point) const
{
    return Unproject(*this, point.XY(), point.z);
}

Vector3 Camera::WorldToScreenPoint(Vector3 point) const
{
    const Rect pixels = PixelRect();
    const Vector3 share = WorldToViewportPoint(point);
    return {pixels.x + share.x * pixels.width, pixels.y + share.y * pixels.height, share.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 point) const
{
    return Unproject(*this, ToViewport(PixelRect(), point.XY()), point.z);
}

Ray Camera::ScreenPointToRay(Vector2 point) const
{
    const Vector2 share = ToViewport(PixelRect(), point);
    const Vector3 origin = Unproject(*this, share, nearClipPlane);
    // Aiming from the near to the far plane gives parallel rays for an orthographic camera and
    // spreading ones for perspective.
    return {origin, (Unproject(*this, share, farClipPlane) - origin).Normalized()};
}

void Camera::CopyFrom(const Camera& other)
{
    // The cast limits the assignment to the settings, so command buffers, the replacement shader
    // and the enabled state stay as they were.
    static_cast<CameraSettings&>(*this) = other;
    _aspect = other._aspect;
    _projection = other._projection;
    GetTransform().SetPositionAndRotation(other.GetTransform().Position(), other.GetTransform().Rotation());
}

void Camera::SetReplacementShader(Ref<Shader> shader, std::string_view tag)
{
    _replacementShader = std::move(shader);
    _replacementTag = tag;
}

void Camera::AddCommandBuffer(CameraEvent event, Ref<CommandBuffer> buffer)
{
    // `at` throws for a value outside the array, such as CameraEvent::Count.
    _commandBuffers.at(static_cast<std::size_t>(event)).push_back(std::move(buffer));
}

void Camera::RemoveCommandBuffer(CameraEvent event, const Ref<CommandBuffer>& buffer)
{
    // Removes every entry of this buffer, so one that was added twice is gone after one call.
    std::erase(_commandBuffers.at(static_cast<std::size_t>(event)), buffer);
}

const std::vector<Ref<CommandBuffer>>& Camera::CommandBuffers(CameraEvent event) const
{
    return _commandBuffers.at(static_cast<std::size_t>(event));
}

void Camera::Render()
{
    // `_rendering` stops a camera from entering its own rendering again, while another camera may
    // still render inside it.
    if (_rendering || IsDestroyed() || !Gl::Context::Ensure())
        return;
    _rendering = true;
    Camera* const outer = std::exchange(current, this);
    // The lines after this must run: otherwise the camera would ignore later calls, and Current
    // would keep pointing to it.
    Guarded([this] { CameraPass(*this).Run(); });
    current = outer;
    _rendering = false;
}

} // namespace Engine
