/*
 * Turns the position of a scroll view into moves of the row window. Each scroll event gives the
 * list's offset from the view's start and, by comparison with the last event, a direction; Follow
 * then works out how far the window lags behind and has the base class advance it. A refill starts
 * at row 0 and, if the view is not reset, is followed by a made-up scroll event that lets a
 * vertical list catch up.
 */
#include "ui/lists/UIWrapContent.h"

#include "engine/ui/layout/RectOffset.h"
#include "ui/screens/UIManager.h"
#include "ui/scrolling/UIScrollView.h"

ENGINE_TYPE(UIWrapContent, RowWindow);

namespace {

/// Below every real position, so a vertical list takes it as a move towards its end.
constexpr Vector2 CatchUp{0, -2};

} // namespace

void UIWrapContent::Describe(Engine::Type<UIWrapContent>& type)
{
    type.Method("OnScroll", &UIWrapContent::OnScroll).Holds(&UIWrapContent::_scrollRect);
}

void UIWrapContent::OnScroll(Vector2 delta)
{
    if (!HasRows() || !_scrollRect || !_scrollRect->content)
        return;
    const Vector2 position = ListPosition();
    const Engine::RectOffset& padding = *InitPadding();
    // The normalised y falls from 1 at the top to 0 at the end, while x grows from 0 to 1, so the
    // two directions are told by opposite comparisons.
    if (_isVertical && position.y >= 0) {
        const float top = padding.Start(Engine::Axis::Vertical);
        Follow(position.y, delta.y < _lastDelta, top, top);
        _lastDelta = Engine::Math::Clamp01(delta.y);
    } else if (position.x <= 0) {
        // Also a vertical list that is pulled past its start, which this rewinds.
        Follow(-position.x, delta.x > _lastDelta, padding.Start(Engine::Axis::Horizontal),
               padding.End(Engine::Axis::Horizontal));
        _lastDelta = Engine::Math::Clamp01(delta.x);
    }
}

void UIWrapContent::OnCreate()
{
    _scrollRect = GetComponentInParent<UIScrollView>();
    if (_scrollRect) {
        // With the pivot at the top left, the content's position is measured from the corner where
        // the list starts.
        if (_scrollRect->content)
            _scrollRect->content->SetPivot(Vector2::Up);
        _scrollRect->dragEventOn = true;
    }
    RowWindow::OnCreate();
}

void UIWrapContent::OnStart()
{
    if (_scrollRect) {
        _isVertical = _scrollRect->vertical;
        _scrollRect->onValueChanged.Add({this, &UIWrapContent::OnScroll});
    }
    Begin(_scrollRect ? &_scrollRect->ViewRect() : nullptr);
}

void UIWrapContent::OnDestroy()
{
    RowWindow::OnDestroy();
    if (_scrollRect)
        _scrollRect->onValueChanged.Remove({this, &UIWrapContent::OnScroll});
}

void UIWrapContent::Report(int eventID, const Engine::Any& value)
{
    if (_scrollRect)
        _scrollRect->Report(eventID, value);
}

void UIWrapContent::Refill(bool resetNorPos)
{
    if (resetNorPos && _scrollRect) {
        if (_isVertical)
            _scrollRect->SetVerticalNormalizedPosition(1);
        else
            _scrollRect->SetHorizontalNormalizedPosition(0);
    }
    _lastDelta = 0;
    InitShowItem();
    // The rows were filled from 0, but the content still stands where it was.
    if (!resetNorPos)
        OnScroll(CatchUp);
}

Vector2 UIWrapContent::ListPosition() const
{
    Engine::RectTransform& content = *_scrollRect->content;
    if (&content == &GetTransform())
        return content.AnchoredPosition();
    // The list may start further down in the content. With the content moved up by 300 and the
    // list 120 below its origin, 300 - 120 = 180 of the list has gone past.
    return content.AnchoredPosition() + UIManager::WorldPointToUILocalPoint(content, GetTransform().Position());
}

void UIWrapContent::Follow(float scrolled, bool forward, float startPadding, float backwardPadding)
{
    if (forward)
        Advance(std::max(0.0f, scrolled - (Strides(FirstRow() + 1) + startPadding)));
    else
        Advance(std::min(0.0f, scrolled - (Strides(FirstRow()) + backwardPadding)));
}
