/*
 * Delivers a player's picture by render mode: as a quad drawn by a camera, as a copy into a render
 * texture, or as the main texture of a renderer's material; ScriptOnly does none of these. For
 * cameras, one command buffer is recorded anew at each Show, but attached or moved only when the
 * camera or the event changes. `_camera` and `_event` record where it hangs now.
 */
#include "engine/media/VideoScreen.h"

#include "engine/graphics/Graphics.h"
#include "engine/graphics/Renderer.h"

namespace Engine {

namespace {

/// The shares of the view's width and height that the picture takes.
Vector2 Fitted(VideoAspectRatio fit, float pictureAspect, float viewAspect)
{
    if (fit == VideoAspectRatio::Stretch)
        return Vector2::One;
    // A 16:9 picture in a 4:3 view gives 1.33. FitInside then takes the full width and 0.75 of the
    // height, leaving bars; FitOutside takes the full height and 1.33 of the width, cutting the
    // sides.
    const float wider = pictureAspect / viewAspect;
    const bool spansWidth = (wider > 1) != (fit == VideoAspectRatio::FitOutside);
    return spansWidth ? Vector2{1, 1 / wider} : Vector2{wider, 1};
}

} // namespace

VideoScreen::VideoScreen()
    : _material(New<Material>(Shader::Find("Screen"))), _quad(Mesh::BuiltIn("Quad")), _draw(New<CommandBuffer>())
{}

VideoScreen::~VideoScreen()
{
    // Without this the camera would go on drawing the last picture.
    Attach(nullptr, _event);
}

void VideoScreen::Show(const VideoPlayer& player, Texture& picture)
{
    if (player.renderMode == VideoRenderMode::CameraFarPlane)
        return ShowOnCamera(player, picture, CameraEvent::BeforeOpaque);
    if (player.renderMode == VideoRenderMode::CameraNearPlane)
        return ShowOnCamera(player, picture, CameraEvent::AfterTransparent);

    // The mode may have just changed from a camera mode, whose buffer must not stay behind.
    Attach(nullptr, _event);
    if (player.renderMode == VideoRenderMode::RenderTexture && player.targetTexture)
        Graphics::Blit(picture, *player.targetTexture);
    if (player.renderMode == VideoRenderMode::MaterialOverride) {
        if (const Ref<Renderer> renderer =
                player.targetRenderer ? player.targetRenderer : player.GetComponent<Renderer>())
            renderer->GetMaterial()->SetMainTexture(picture);
    }
}

void VideoScreen::ShowOnCamera(const VideoPlayer& player, Texture& picture, CameraEvent event)
{
    // Comes before the test for null, so that clearing targetCamera also detaches the buffer from
    // the former one.
    Attach(player.targetCamera, event);
    if (!_camera)
        return;
    // Worked out at each Show, so the picture follows changes of the view's shape or the aspect
    // setting.
    const Vector2 size = Fitted(player.aspectRatio, picture.Size().x / picture.Size().y, _camera->Aspect());
    _material->SetMainTexture(picture);
    _draw->Clear();
    // The view is two units across, and the quad one.
    _draw->DrawMesh(_quad, Matrix4::Scale(Vector3::From(size * 2, 1)), _material);
}

void VideoScreen::Attach(Ref<Camera> camera, CameraEvent event)
{
    if (camera == _camera && event == _event)
        return;
    // Must use the old event, under which the buffer was added, so it precedes the assignments.
    if (_camera)
        _camera->RemoveCommandBuffer(_event, _draw);
    _camera = std::move(camera);
    _event = event;
    if (_camera)
        _camera->AddCommandBuffer(_event, _draw);
}

} // namespace Engine
