/*
 * Renders the shadow casters of a draw list into a square depth texture as the light sees them,
 * fitted around the part of the camera's view that lies within the shadow distance. The
 * constructor does all of it: FitAround gives the matrix, which serves both for drawing and for
 * the caller's lookups, and the finished texture becomes a global shader property until the
 * destructor clears it.
 */
#include "engine/graphics/pipeline/ShadowMap.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/QualitySettings.h"

namespace Engine {
namespace {

constexpr int Size = 1024;
constexpr int DepthBits = 16;
/// How far toward the light, beyond what the camera sees, things still cast shadows.
constexpr float CasterReach = 50;
constexpr const char* Property = "_ShadowMap";

Matrix4 FitAround(const Camera& camera, const Light& light)
{
    // Only the light's rotation counts, as if it shone from infinitely far away.
    const Matrix4 toLight = Matrix4::Rotate(light.GetTransform().Rotation().Inverse());
    const auto corner = [&](float x, float y, float distance) {
        return toLight.TransformPoint(camera.ViewportToWorldPoint({x, y, distance}));
    };
    Bounds box{corner(0, 0, camera.nearClipPlane)};
    const float reach = std::min(camera.farClipPlane, QualitySettings::Current().shadowDistance);
    for (const float distance : {camera.nearClipPlane, reach})
        for (const Vector2 point : {Vector2::Zero, Vector2::Right, Vector2::Up, Vector2::One})
            box.Encapsulate(corner(point.x, point.y, distance));
    // The point lies on the box's center line, so the box grows in z alone and the texels get no
    // coarser.
    box.Encapsulate(box.center.WithZ(box.Min().z - CasterReach));

    // Moving by whole texels keeps the edges from crawling as the camera moves.
    for (int axis = 0; axis < 2; ++axis) {
        // Rounding up keeps the texel size steady while the fit varies by fractions: an extent of
        // 19.3 becomes 20, which makes a texel 40 / 1024 = 0.039 units wide.
        box.extents[axis] = std::ceil(box.extents[axis]);
        const float texel = box.extents[axis] * 2 / Size;
        box.center[axis] = Math::Round(box.center[axis] / texel) * texel;
    }
    // Read from right to left: world to light space, the box's center to the origin, then each
    // half extent to 1, so the box spans -1 to 1 on each axis.
    return Matrix4::Scale({1 / box.extents.x, 1 / box.extents.y, 1 / box.extents.z}) * Matrix4::Translate(-box.center) *
           toLight;
}

} // namespace

ShadowMap::ShadowMap(const Camera& camera, const Light& light, const DrawList& list)
    : _texture(Size, Size, DepthBits, RenderTextureFormat::Depth), _worldToShadow(FitAround(camera, light))
{
    const Gl::View view{*_texture, {0, 0, Size, Size}, Gl::View::Purpose::ShadowMap, {.worldToClip = _worldToShadow}};
    Gl::Painter painter(view);
    painter.Clear({}, true);
    list.DrawShadowCasters(painter, Frustum(_worldToShadow));
    DrawList::Replay(painter, light.CommandBuffers());
    Shader::Globals().SetTexture(Property, *_texture);
}

ShadowMap::~ShadowMap()
{
    Shader::Globals().SetTexture(Property, nullptr);
}

} // namespace Engine
