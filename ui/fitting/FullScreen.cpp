/*
 * Fits this object's rectangle to the UI manager's canvas once, by its size or by its scale.
 * Without the aspect the size is simply the canvas's own. With it, the canvas is compared with a
 * reference size, and the ratios of the two axes decide how far the rectangle grows.
 */
#include "ui/fitting/FullScreen.h"

#include "engine/Engine.h"
#include "engine/ui/canvas/Canvas.h"
#include "ui/screens/UIManager.h"

namespace {

Vector2 ToSize(int width, int height)
{
    return {static_cast<float>(width), static_cast<float>(height)};
}

} // namespace

ENGINE_TYPE(FullScreen, Engine::Component);
ENGINE_ENUM(AdaptationMethod, SizeDelta, Scale);

void FullScreen::Describe(Engine::Type<FullScreen>& type)
{
    type.Field("_method", &FullScreen::_method, Engine::TemplateOnly)
        .Field("_keepAspect", &FullScreen::_keepAspect, Engine::TemplateOnly)
        .Field("_showWidth", &FullScreen::_showWidth, Engine::TemplateOnly)
        .Field("_showHeight", &FullScreen::_showHeight, Engine::TemplateOnly)
        .Field("_offsetWidth", &FullScreen::_offsetWidth, Engine::TemplateOnly)
        .Field("_offsetHeight", &FullScreen::_offsetHeight, Engine::TemplateOnly)
        .Field("_manualSet", &FullScreen::_manualSet, Engine::TemplateOnly)
        .Field("_manualWidth", &FullScreen::_manualWidth, Engine::TemplateOnly)
        .Field("_manualHeight", &FullScreen::_manualHeight, Engine::TemplateOnly);
}

void FullScreen::OnStart()
{
    const Ref<Engine::Canvas> canvas = UIManager::instance ? UIManager::instance->GetCanvas() : nullptr;
    const Ref<Engine::RectTransform> rect = Engine::RectTransform::Of(*this);
    if (!canvas || !rect)
        return;
    const Vector2 canvasSize = canvas->GetRectTransform().Size();
    // Only the SizeDelta method has an effect without the aspect; with Scale the rectangle stays
    // as it is.
    if (!_keepAspect) {
        if (_method == AdaptationMethod::SizeDelta)
            rect->SetSizeDelta(canvasSize);
        return;
    }

    const Vector2 reference = _manualSet ? ToSize(_manualWidth, _manualHeight) : ToSize(_showWidth, _showHeight);
    // Both sides are divided by below.
    if (reference.x == 0 || reference.y == 0)
        return;
    // A canvas of 1080 by 2340 against 1080 by 1920 gives 1 and 1.21875. Scale then sets 1.21875,
    // and SizeDelta makes the default shown size 1316 by 2340, which covers the canvas.
    const Vector2 ratio{canvasSize.x / reference.x, canvasSize.y / reference.y};
    // The scale is a product because the canvas is expected to match the reference on one axis.
    if (_method == AdaptationMethod::Scale)
        rect->SetLocalScale(Vector3::One * (ratio.x * ratio.y));
    else
        rect->SetSizeDelta(SizeAt(std::max(ratio.x, ratio.y)));
}

// Starts from the shown size even when the ratio comes from the manual one. The offsets are added
// after the rounding and are not scaled.
Vector2 FullScreen::SizeAt(float ratio) const
{
    const Vector2 size = ToSize(_showWidth, _showHeight) * ratio;
    return Vector2{Engine::Math::Round(size.x), Engine::Math::Round(size.y)} + ToSize(_offsetWidth, _offsetHeight);
}
