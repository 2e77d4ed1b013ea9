/*
 * Applies zoom and move requests directly to the content, keeping the current scale between calls.
 */
#include "ui/scrolling/UIContentScaler.h"

#include "ui/scrolling/UIScrollView.h"

ENGINE_TYPE(UIContentScaler, Engine::Component);

void UIContentScaler::Describe(Engine::Type<UIContentScaler>& type)
{
    type.Field("uiMod", &UIContentScaler::uiMod)
        .Field("content", &UIContentScaler::content)
        .Field("viewPort", &UIContentScaler::viewPort, Engine::TemplateOnly)
        .Field("scrollView", &UIContentScaler::scrollView)
        .Field("scaleRange", &UIContentScaler::scaleRange)
        .Field("scaleSpeed", &UIContentScaler::scaleSpeed)
        .Method("OnStart", &UIContentScaler::OnStart)
        .Method("OnFrame", [](UIContentScaler&) {})
        .Method("Zoom", &UIContentScaler::Zoom)
        .Method("Move", &UIContentScaler::Move);
}

void UIContentScaler::Zoom(float scaleDelta)
{
    // A NaN would stay in scale and spoil each later sum.
    if (!content || std::isnan(scaleDelta))
        return;
    // The delta is added, not multiplied: with the default range, 0.9 plus 0.3 stops at 1.
    scale = Engine::Math::Clamp(scale + scaleDelta, scaleRange.x, scaleRange.y);
    content->SetLocalScale(Vector3::One * scale);
}

void UIContentScaler::Move(Vector2 moveDelta)
{
    if (content)
        content->SetAnchoredPosition(content->AnchoredPosition() + moveDelta);
}

void UIContentScaler::OnStart()
{
    // Zoom continues from the scale the content already has; x stands for all axes.
    if (content)
        scale = content->LocalScale().x;
}
