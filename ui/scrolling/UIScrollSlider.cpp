/*
 * Keeps a slider and a scroll view in step in both directions. Scrolling sets the slider's value
 * through OnScrollRectValueChange, and dragging the slider sets the view's normalised position.
 * The subscription lasts from OnCreate to OnDestroy.
 */
#include "ui/scrolling/UIScrollSlider.h"

#include "engine/ui/scrolling/ScrollView.h"

ENGINE_TYPE(UIScrollSlider, ReportingSlider);
ENGINE_ENUM(UIScrollSlider::ScrollRectDirection, vertical, horizontal);

void UIScrollSlider::Describe(Engine::Type<UIScrollSlider>& type)
{
    type.Field("scrollRect", &UIScrollSlider::scrollRect)
        .Field("scrollRectDirection", &UIScrollSlider::scrollRectDirection)
        .Method("OnScrollRectValueChange", &UIScrollSlider::OnScrollRectValueChange);
}

void UIScrollSlider::OnScrollRectValueChange(Vector2 position)
{
    const int axis = IsHorizontal() ? Engine::Axis::Horizontal : Engine::Axis::Vertical;
    SetValue(position[axis]);
    // A content exactly as long as the view has nothing to scroll, so the handle is hidden.
    if (HandleRect() && scrollRect && scrollRect->content)
        HandleRect()->Owner().SetActive(scrollRect->content->Size()[axis] > scrollRect->ViewRect().Size()[axis]);
}

void UIScrollSlider::OnDrag(Engine::PointerEventData& event)
{
    // Comes first, so that Value() below is read after the base has handled the drag.
    ReportingSlider::OnDrag(event);
    if (!Accepts(event) || !uiMod || !scrollRect)
        return;
    if (IsHorizontal())
        scrollRect->SetHorizontalNormalizedPosition(Value());
    else
        scrollRect->SetVerticalNormalizedPosition(Value());
}

void UIScrollSlider::OnCreate()
{
    ReportingSlider::OnCreate();
    if (scrollRect)
        scrollRect->onValueChanged.Add({this, &UIScrollSlider::OnScrollRectValueChange});
}

void UIScrollSlider::OnStart()
{
    // Takes over the view's position at the start, without waiting for the first scroll.
    if (scrollRect)
        OnScrollRectValueChange(scrollRect->NormalizedPosition());
}

void UIScrollSlider::OnDestroy()
{
    if (scrollRect)
        scrollRect->onValueChanged.Remove({this, &UIScrollSlider::OnScrollRectValueChange});
}
