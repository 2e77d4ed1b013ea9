/*
 * Keeps one texture for the component's life, shows it through `mat` and refills it on request.
 * ScreenCut scales the object if asked to and starts Capture, which reads the screen at the end of
 * the frame, so the new picture is not there yet when ScreenCut returns.
 */
#include "render/capture/ScreenCutMat.h"

#include "engine/device/Screen.h"
#include "engine/graphics/Texture2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/canvas/Canvas.h"
#include "foundation/config/AppConst.h"
#include "render/capture/ScreenCapture.h"
#include "ui/screens/UIManager.h"

namespace {

constexpr Vector2 DesignSize{1280, 720};

Engine::Vector2Int CaptureSize()
{
    if (AppConst::screenWidth != 0)
        return {AppConst::screenWidth, AppConst::screenHeight};
    return {Engine::Screen::Width(), Engine::Screen::Height()};
}

// Falls back to the design size without a UI manager, a canvas or a configured width, which makes
// the scale in ScreenCut 1. A 1600 x 720 canvas gives 1.25 across and 1 down.
Vector2 CanvasSize()
{
    const auto canvas = UIManager::instance && AppConst::screenWidth != 0 ? UIManager::instance->GetCanvas() : nullptr;
    const auto rect = canvas ? canvas->GetComponent<Engine::RectTransform>() : nullptr;
    return rect ? rect->SizeDelta() : DesignSize;
}

} // namespace

ENGINE_TYPE(ScreenCutMat, Engine::Component);

void ScreenCutMat::Describe(Engine::Type<ScreenCutMat>& type)
{
    type.Field("mat", &ScreenCutMat::mat)
        .Field("Texture", &ScreenCutMat::Texture)
        .Field("screenScale", &ScreenCutMat::screenScale)
        .Method("ScreenCut", &ScreenCutMat::ScreenCut)
        .Holds(&ScreenCutMat::_screenCut);
}

void ScreenCutMat::OnCreate()
{
    _screenCut = New<Engine::Texture2D>(CaptureSize().x, CaptureSize().y, Engine::TextureFormat::RGB24);
    _screenCut->wrapMode = Texture;
    if (mat)
        mat->SetMainTexture(_screenCut);
}

void ScreenCutMat::OnDestroy()
{
    _screenCut = nullptr;
}

void ScreenCutMat::ScreenCut()
{
    if (screenScale)
        GetTransform().SetLocalScale({CanvasSize().x / DesignSize.x, CanvasSize().y / DesignSize.y, 1});
    // Drops a capture that is still waiting, so repeated requests within a frame read the screen
    // once.
    StopAllSequences();
    StartSequence(Capture());
}

Engine::Sequence ScreenCutMat::Capture()
{
    const Engine::Wait endOfFrame = Engine::EndOfFrame();
    co_await endOfFrame;
    if (_screenCut)
        CaptureScreen(*_screenCut, CaptureSize());
}
