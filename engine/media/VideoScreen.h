#pragma once

#include "engine/graphics/Camera.h"
#include "engine/graphics/CommandBuffer.h"
#include "engine/media/VideoPlayer.h"

namespace Engine {

/// Puts a player's picture where its render mode says, and takes it off its camera when it goes.
class VideoScreen {
public:
    VideoScreen();
    VideoScreen(const VideoScreen&) = delete;
    VideoScreen& operator=(const VideoScreen&) = delete;
    ~VideoScreen();

    void Show(const VideoPlayer& player, Texture& picture);

private:
    void ShowOnCamera(const VideoPlayer& player, Texture& picture, CameraEvent event);
    void Attach(Ref<Camera> camera, CameraEvent event);

    Ref<Material> _material;
    Ref<Mesh> _quad;
    Ref<CommandBuffer> _draw;
    Ref<Camera> _camera;
    CameraEvent _event = CameraEvent::AfterTransparent;
};

} // namespace Engine
