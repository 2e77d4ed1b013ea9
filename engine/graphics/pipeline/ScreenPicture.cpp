/*
 * Draws the screen into one render texture and shows it in the window. The drawing phase clears
 * that picture, renders the cameras and lays the overlay canvases on top; the presenting phase
 * copies it to the window and swaps. A flag tells whether the picture belongs to the current
 * frame, so Finished can draw it on demand when the drawing phase did not.
 */
#include "engine/graphics/pipeline/ScreenPicture.h"

#include "engine/core/Files.h"
#include "engine/core/Reset.h"
#include "engine/device/Screen.h"
#include "engine/device/Window.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Texture2D.h"
#include "engine/graphics/gl/Context.h"
#include "engine/graphics/pipeline/Blit.h"
#include "engine/graphics/pipeline/DrawList.h"
#include "engine/graphics/pipeline/FrameDraws.h"
#include "engine/scene/Frame.h"

namespace Engine {
namespace {

constexpr int DepthBits = 24;

struct State {
    Ref<RenderTexture> picture;
    bool isCurrent = false;
    bool drawEveryFrame = false;
    std::vector<Ref<Camera>> cameras;
    DrawList overlays;
};

State state;

Gl::View OverlayView()
{
    RenderTexture& target = ScreenPicture::Target();
    const Vector2 size = target.Size();
    // Maps pixels to clip space: at a width of 800, x 0 becomes -1, 400 becomes 0 and 800 becomes
    // 1. The zero scale flattens z.
    const Matrix4 pixelsToClip = Matrix4::TRS({-1, -1, 0}, {}, {2 / size.x, 2 / size.y, 0});
    return {target, Rect::FromMinMax({}, size), Gl::View::Purpose::Flat, {.worldToClip = pixelsToClip}};
}

void RenderCameras()
{
    const auto place = [](const Ref<Camera>& camera) {
        // False sorts first, so cameras with a target texture render before those on the screen,
        // which can then show the results. NaN depth counts as 0 to keep the ordering valid, and
        // the id settles ties.
        return std::tuple(!camera->targetTexture, std::isnan(camera->depth) ? 0 : camera->depth, camera->InstanceId());
    };
    // Works on a list of its own, since rendering may run code that creates or destroys cameras.
    state.cameras = Camera::All();
    std::ranges::sort(state.cameras, {}, place);
    for (const Ref<Camera>& camera : state.cameras)
        if (camera->IsActiveAndEnabled())
            camera->Render();
    state.cameras.clear();
}

void DrawFrame()
{
    // Set first, so that an effect which reads the screen does not start the frame again.
    state.isCurrent = true;
    // As the outermost scope, it lets all the camera passes and the overlays use one collection of
    // canvases.
    const CanvasScope canvases;
    const Gl::View view = OverlayView();
    Gl::Painter painter(view);
    painter.Clear(Color::Black, true);
    RenderCameras();

    // The cameras have drawn with painters of their own, so this one must take up its view again.
    painter.Resume();
    state.overlays.CollectOverlays(canvases.Canvases());
    // Canvases are placed in the transparent queue, so there is no opaque part to draw.
    state.overlays.DrawTransparent(painter);
}

const FrameSystem drawing(Phase::Drawing, [] {
    state.isCurrent = false;
    if ((Window::IsOpen() || state.drawEveryFrame) && Gl::Context::Ensure())
        DrawFrame();
});

const FrameSystem presenting(Phase::Present, [] {
    if (!Window::IsOpen() || !Gl::Context::Ensure())
        return;
    CopyToWindow(ScreenPicture::Finished(), Screen::DisplaySize());
    Window::Swap();
});

const ResetHook resetScreen([] { state = {}; });

} // namespace

RenderTexture& ScreenPicture::Target()
{
    if (!state.picture)
        state.picture = New<RenderTexture>(Screen::Width(), Screen::Height(), DepthBits);
    // Done at each request, so the picture follows a change of screen size.
    state.picture->Resize(Screen::Width(), Screen::Height());
    return *state.picture;
}

RenderTexture& ScreenPicture::Finished()
{
    if (!state.isCurrent || !Target().IsCreated())
        DrawFrame();
    return Target();
}

void Graphics::SaveScreenshot(const std::string& path)
{
    if (!Gl::Context::Ensure())
        throw std::runtime_error("No picture can be drawn on this machine");
    const Ref<Texture2D> picture = New<Texture2D>(Screen::Width(), Screen::Height(), TextureFormat::RGB24);
    // The active render texture is set aside so that the pixels come from the screen, and is put
    // back afterwards.
    const Ref<RenderTexture> active = std::exchange(RenderTexture::active, nullptr);
    picture->ReadPixels(Rect::FromMinMax({}, Screen::Size()));
    RenderTexture::active = active;
    Files::Replace(path, picture->EncodePng());
}

void Graphics::SetDrawEveryFrame(bool draw)
{
    state.drawEveryFrame = draw;
}

bool Graphics::HasContext()
{
    return Gl::Context::Exists();
}

} // namespace Engine
