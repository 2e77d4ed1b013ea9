/*
 * Turns a value into a fraction and applies it to the image by scale, fill amount, width or
 * height, as the mode says.
 */
#include "ui/controls/UIProgress.h"

#include "engine/core/types/Type.h"

ENGINE_TYPE(UIProgress, Engine::Component);
ENGINE_ENUM(UIProgress::ProgressMode, Scale, Fill, ExpandHorizon, Expandvertical);

void UIProgress::Describe(Engine::Type<UIProgress>& type)
{
    type.Field("progress", &UIProgress::progress, Engine::TemplateOnly)
        .Field("mode", &UIProgress::mode, Engine::TemplateOnly)
        .Method("SetValue", &UIProgress::SetValue, Engine::TemplateOnly);
}

void UIProgress::SetValue(float value)
{
    Engine::RectTransform& bar = progress->GetRectTransform();
    // The size is kept before the expanding modes change it. They multiply this stored size, so
    // repeated calls do not shrink the bar further.
    if (_OriginValue == Vector2::Zero)
        _OriginValue = bar.SizeDelta();
    const float fraction = Engine::Math::Clamp01(value);
    switch (mode) {
    case ProgressMode::Scale: bar.SetLocalScale(bar.LocalScale().WithX(fraction)); break;
    case ProgressMode::Fill: progress->SetFillAmount(fraction); break;
    // With a stored size of 200 by 20, a value of 0.25 gives 50 by 20.
    case ProgressMode::ExpandHorizon: bar.SetSizeDelta({fraction * _OriginValue.x, _OriginValue.y}); break;
    case ProgressMode::Expandvertical: bar.SetSizeDelta({_OriginValue.x, fraction * _OriginValue.y}); break;
    }
}
