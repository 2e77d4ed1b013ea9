/*
 * Turns the content's layout into item edges and moves the content until an item's centre lies on
 * the align point. ReadLayout and MeasureItem fill `_measures`, and BuildEdges makes the edges
 * from them. A request or an ended drag then picks an item and sets `_targetPos` and `_isClosing`.
 * Glide approaches that target call by call until AlignFinish ends the snap. Several methods use
 * `content` and `_contentLayout` unchecked, so CanAlignTo must hold first.
 */
#include "engine/Engine.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"
#include "ui/lists/UIWrapContent.h"
#include "ui/scrolling/UIScrollView.h"

namespace Math = Engine::Math;

namespace {

/// A content whose length changes by no more than this keeps its edges.
constexpr float SizeTolerance = 10;
/// Slower than this, in units a second, is at rest.
constexpr float RestSpeed = 1;
constexpr Vector2 VelocityFromRest{0.001f, 0.001f};

} // namespace

void UIScrollView::SetAlignItemIndex(int index, bool hasAnim)
{
    _alignItemIndex = index;
    _hasClosingAnim = hasAnim;
    _startAlign = true;
}

void UIScrollView::SetForceClamp(bool flag)
{
    if (alignTo == ItemAlignTo::Target)
        _forceClamp = flag;
}

void UIScrollView::ReadLayout()
{
    const int axis = MainAxis();
    Ref<Engine::RectOffset> padding = _contentLayout->Padding();
    // A recycling list pads its layout for the rows that it does not hold.
    if (const Ref<UIWrapContent> list = _contentLayout->GetComponent<UIWrapContent>(); list && list->InitPadding()) {
        padding = list->InitPadding();
        _measures.space = list->Space();
    } else if (const auto* line = Engine::Cast<Engine::HorizontalOrVerticalLayoutGroup>(_contentLayout.Get())) {
        _measures.space = line->Spacing();
    } else if (const auto* grid = Engine::Cast<Engine::GridLayoutGroup>(_contentLayout.Get())) {
        _measures.space = grid->Spacing()[axis];
    } else {
        // Any other kind of layout leaves the measures as they were.
        return;
    }
    _measures.startPadding = padding->Start(axis);
    _measures.endPadding = padding->End(axis);
}

bool UIScrollView::CanAlignTo() const
{
    return alignTo != ItemAlignTo::None && content && _contentLayout && _contentLayout->GetTransform().ChildCount() > 0;
}

void UIScrollView::UpdateSnapping()
{
    RefreshEdges();
    if (!HasEdges())
        return;
    if (_isDragging)
        ForceClamp();
    // The flag is consumed only once there are edges, so an early request waits for them. A drag's
    // snap comes after it and, if both are due, sets the final target.
    if (std::exchange(_startAlign, false))
        SnapToRequestedItem();
    if (!_isDragging && std::exchange(_cacuTarget, false))
        SnapAfterDrag();
}

void UIScrollView::RefreshEdges()
{
    const float size = content->Size()[MainAxis()];
    // Compared with the last accepted size, not the last call's, so small steps add up: 500, 504,
    // 508 keep the edges, 512 rebuilds them.
    const bool resized = std::abs(size - _lastSize) > SizeTolerance;
    if (resized)
        _lastSize = size;
    const bool modeChanged = Engine::Change(_lastAlignTo, alignTo);
    if (!(resized || modeChanged) || alignTo != ItemAlignTo::Target || !alignTarget)
        return;
    // For good: the first and the last item could not reach the align point otherwise.
    constractDragOnFit = false;
    movementType = Engine::MovementType::Unrestricted;
    MeasureItem();
    BuildEdges();
}

void UIScrollView::MeasureItem()
{
    // One length stands for all items: the cell's in a grid, the first child's in a row or column.
    if (const auto* grid = Engine::Cast<Engine::GridLayoutGroup>(_contentLayout.Get()))
        _measures.item = grid->CellSize()[MainAxis()];
    else if (Engine::Cast<Engine::HorizontalOrVerticalLayoutGroup>(_contentLayout.Get()))
        if (const auto* first = Engine::Cast<Engine::RectTransform>(content->FirstChild()))
            _measures.item = first->Size()[MainAxis()];
}

void UIScrollView::BuildEdges()
{
    const int axis = MainAxis();
    // From the target's pivot to its centre: a size of 100 with pivot 0 gives +50, with pivot 0.5
    // nothing.
    const Vector2 toCentre = Vector2::Scale(alignTarget->Size(), Vector2{0.5f, 0.5f} - alignTarget->Pivot());
    _alignToPos = (ViewRect().InverseTransformPoint(alignTarget->Position()).XY() + toCentre)[axis];

    // With 5 items of 100 and a view pivot of 0.5, the point moves by 100 * 4 * 0.5 - 0.5 * 100 =
    // 150 towards the negative side.
    _measures.content = content->Size()[axis];
    // The align point moves with the number of items; templates are laid out for that.
    if (const int count = _measures.ItemCount(); count >= 1)
        _alignToPos -=
            _measures.item * static_cast<float>(count - 1) * 0.5f - ViewRect().Pivot()[axis] * _measures.item;
    _itemAlignEdges.emplace(_measures, horizontal);
}

void UIScrollView::SnapToRequestedItem()
{
    _isClosing = true;
    if (alignTo != ItemAlignTo::Target)
        return;
    // The minimum is taken before the addition, so a huge index cannot overflow. CacuItemIndex
    // then clamps the edge, which turns a negative index into the first item.
    const int edge = std::min(_alignItemIndex, _itemAlignEdges->Last()) + SnapEdges::FirstItem;
    _targetPos = GetTargetPosByTarget(CacuItemIndex(edge));
    Report(UIEVENT::UISCROLLVIEW_ALIGNTOSTART, _itemIndex);
}

void UIScrollView::SnapAfterDrag()
{
    if (velocity == Vector2::Zero) {
        CaculateTargetPos();
        closingVelocity = VelocityFromRest;
    } else {
        const float released = ContentPosition();
        // CaculateTargetPos reads the content's position, so the content is put at its resting
        // place for the search and back afterwards. The velocity is saved before StopMovement, so
        // that the glide goes on at the speed of the release.
        MoveContentTo(RestingPosition());
        CaculateTargetPos();
        closingVelocity = velocity;
        StopMovement();
        MoveContentTo(released);
    }
    Report(UIEVENT::UISCROLLVIEW_ALIGNTOSTART, _itemIndex);
}

/// Where inertia would leave the content; where it is now, if it would never stop.
float UIScrollView::RestingPosition() const
{
    const float deltaTime = Engine::Time::UnscaledDelta();
    const float decay = std::pow(decelerationRate, deltaTime);
    float position = ContentPosition();
    float speed = velocity[MainAxis()];
    // The loop ends only if the speed shrinks, hence the tests: a zero delta time gives a decay of
    // 1 and keeps the position. With a decay of 0.5, 0.1 seconds a step and a speed of 8, the
    // steps are 0.4, 0.2 and 0.1.
    if (decay >= 0 && decay < 1 && std::isfinite(speed))
        for (speed *= decay; std::abs(speed) >= RestSpeed; speed *= decay)
            position += deltaTime * speed;
    return position;
}

/// Aims at the item under the align point.
void UIScrollView::CaculateTargetPos()
{
    if (!HasEdges() || alignTo != ItemAlignTo::Target)
        return;
    const SnapEdges& edges = *_itemAlignEdges;
    const Vector2 position = content->AnchoredPosition();
    const auto isPastAlignPoint = [&](float edge) {
        return (horizontal && _alignToPos <= position.x + edge) || (vertical && _alignToPos >= position.y + edge);
    };
    int edge = 0;
    // Stops at the first edge that has reached the align point, or at the last one. With the point
    // at 0 and the content at x = -250, an edge at 200 is still short of it and one at 300 is past
    // it.
    while (edge < edges.Last() && !isPastAlignPoint(edges[edge]))
        ++edge;
    CacuItemIndex(edge);
    _targetPos = GetTargetPosByTarget(edge);
    _isClosing = true;
    _hasClosingAnim = true;
}

/// Takes the item before that edge as the one aimed at, and answers the edge clamped to the items.
int UIScrollView::CacuItemIndex(int edge)
{
    edge = Math::Clamp(edge, SnapEdges::FirstItem, _itemAlignEdges->Last() - 1);
    const int item = edge - SnapEdges::FirstItem;
    // Reported before `_itemIndex` changes, so GetAlignItemIndex and the field still hold older
    // values at this point.
    if (item != _itemIndex)
        Report(UIEVENT::UISCROLLVIEW_ITEMINDEXCHANGE, item);
    _itemIndex = item;
    return edge;
}

float UIScrollView::GetTargetPosByTarget(int edge) const
{
    return _alignToPos - (horizontal || vertical ? _itemAlignEdges->ItemCentre(edge) : 0);
}

void UIScrollView::Glide()
{
    // A reference, so SmoothDamp's new speed is kept in `closingVelocity` for the next call.
    float& speed = closingVelocity[MainAxis()];
    float position = _targetPos;
    bool arrived = true;
    if (_hasClosingAnim) {
        const float next =
            Math::SmoothDamp(ContentPosition(), _targetPos, speed, elasticity, Engine::Time::UnscaledDelta());
        // Written as a negation so that a speed that is not a number also counts as arrived. On
        // arrival the content goes exactly to `_targetPos`, as it does at once without an
        // animation.
        arrived = !(std::abs(speed) >= RestSpeed);
        if (arrived)
            speed = 0;
        else
            position = next;
    }
    if (arrived)
        AlignFinish();
    MoveContentTo(position);
    ForceClamp();
}

void UIScrollView::AlignFinish()
{
    StopMovement();
    _isClosing = false;
    _alignItemIndex = _itemIndex;
    Report(UIEVENT::UISCROLLVIEW_ALIGNTOFINISH, _itemIndex);
}

void UIScrollView::ForceClamp()
{
    if (!_forceClamp || !HasEdges())
        return;
    const float first = GetTargetPosByTarget(0);
    const float last = GetTargetPosByTarget(_itemAlignEdges->Last());
    // Later items need a smaller x but a larger y, so the bounds swap. With the point at 0 and
    // centres at 50 and 450, x stays within -450 and -50.
    MoveContentTo(horizontal ? Math::Clamp(ContentPosition(), last, first)
                             : Math::Clamp(ContentPosition(), first, last));
}
