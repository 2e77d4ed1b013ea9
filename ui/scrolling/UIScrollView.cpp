/*
 * Extends the engine's scroll view with reports to scripts, clamping of a content that fits, and
 * snapping to items. Drags pass through the base class first and are then clamped and reported.
 * Each late frame lets the base move the content, then updates snapping, then glides if a glide is
 * under way. OnStart notes the content's layout and first position, which delayOneFrame later
 * builds on.
 */
#include "ui/scrolling/UIScrollView.h"

#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "ui/lists/UIWrapContent.h"

ENGINE_TYPE(UIScrollView, Engine::ScrollView);
ENGINE_ENUM(ItemAlignTo, None, Target);

/// While it lives, a view that asks for it clamps a content that fits.
class UIScrollView::FitRule {
public:
    explicit FitRule(UIScrollView& view) : _view(view)
    {
        // One enabled axis that fits is enough, even if the other overflows.
        const bool fits = (view.horizontal && !view.Overflows(Engine::Axis::Horizontal)) ||
                          (view.vertical && !view.Overflows(Engine::Axis::Vertical));
        if (view.constractDragOnFit && fits)
            _replaced = std::exchange(view.movementType, Engine::MovementType::Clamped);
    }
    FitRule(const FitRule&) = delete;
    // Puts the old type back if it was replaced; otherwise the view keeps the one it has now.
    ~FitRule() { _view.movementType = _replaced.value_or(_view.movementType); }

private:
    // The view must outlive the rule, which holds just a reference; both uses are local to one
    // call.
    UIScrollView& _view;
    std::optional<Engine::MovementType> _replaced;
};

void UIScrollView::Describe(Engine::Type<UIScrollView>& type)
{
    DescribeReporting(type);
    type.Field("dragEventOn", &UIScrollView::dragEventOn)
        .Field("constractDragOnFit", &UIScrollView::constractDragOnFit)
        .Field("alignTo", &UIScrollView::alignTo)
        .Field("alignTarget", &UIScrollView::alignTarget)
        .Method("SetContentPos", &UIScrollView::SetContentPos)
        .Method("SetAlignItemIndex", &UIScrollView::SetAlignItemIndex)
        .Method("GetAlignItemIndex", &UIScrollView::GetAlignItemIndex)
        .Method("SetForceClamp", &UIScrollView::SetForceClamp)
        .Method("IsCanDrag", &UIScrollView::IsCanDrag)
        .Method("setPositionByPercent", &UIScrollView::setPositionByPercent)
        .Method("delayOneFrame", &UIScrollView::delayOneFrame)
        .Holds(&UIScrollView::_contentLayout);
}

// Looks at the main axis alone, so a content that overflows only across it does not count.
bool UIScrollView::IsCanDrag() const
{
    return (horizontal || vertical) && Overflows(MainAxis());
}

Engine::Sequence UIScrollView::delayOneFrame(float percent)
{
    co_await Engine::NextFrame();
    // Tested after the wait, because the content may be gone by the next frame.
    if (!content)
        co_return;
    Vector2 position = _origionPosition;
    if (horizontal || vertical)
        position[MainAxis()] += content->SizeDelta()[MainAxis()] * percent;
    // Counted from the position noted in OnStart, not the present one: with a size delta of 400,
    // 0.25 adds 100 to it.
    content->SetAnchoredPosition(position);
    if (const Ref<UIWrapContent> list = content->GetComponent<UIWrapContent>(); list && _contentLayout)
        list->OnScroll(Vector2::Up);
}

void UIScrollView::OnBeginDrag(Engine::PointerEventData& event)
{
    _isDragging = true;
    ScrollView::OnBeginDrag(event);
    // A new drag takes over from a glide still under way, so the two do not pull at the content
    // together.
    if (CanAlignTo()) {
        _isClosing = false;
        _cacuTarget = true;
    }
}

void UIScrollView::OnDrag(Engine::PointerEventData& event)
{
    if (event.button != Engine::PointerButton::Left || !IsActive() ||
        !Engine::RectTransformUtility::ScreenPointToLocalPoint(ViewRect(), event.position, event.pressEventCamera))
        return;
    {
        // The braces end the rule before ForceClamp and Report, so both meet the view's own
        // movement type again.
        const FitRule rule(*this);
        ScrollView::OnDrag(event);
    }
    ForceClamp();
    // Sent after the clamping, so the script hears where the content really ended up.
    Report(UIEVENT::UISCROLLVIEW_DRAG, NormalizedPosition()[MainAxis()]);
}

void UIScrollView::OnEndDrag(Engine::PointerEventData& event)
{
    _isDragging = false;
    ScrollView::OnEndDrag(event);
}

void UIScrollView::OnCreate()
{
    onValueChanged.Add({this, &UIScrollView::ReportPosition});
}

void UIScrollView::OnStart()
{
    FindModule(*this);
    if (!content)
        return;
    _contentLayout = content->GetComponent<Engine::LayoutGroup>();
    if (_contentLayout)
        ReadLayout();
    _origionPosition = content->AnchoredPosition();
}

void UIScrollView::OnLateFrame()
{
    {
        const FitRule rule(*this);
        ScrollView::OnLateFrame();
    }
    if (CanAlignTo())
        UpdateSnapping();
    if (_isClosing && alignTo == ItemAlignTo::Target && HasEdges())
        Glide();
}

void UIScrollView::OnDisable()
{
    // The end of the drag will not come.
    _isDragging = false;
    ScrollView::OnDisable();
}

void UIScrollView::OnDestroy()
{
    onValueChanged.Remove({this, &UIScrollView::ReportPosition});
}

// An equal size counts as fitting, as does a missing content.
bool UIScrollView::Overflows(int axis) const
{
    return content && content->Size()[axis] > ViewRect().Size()[axis];
}

float UIScrollView::ContentPosition() const
{
    return content ? content->AnchoredPosition()[MainAxis()] : 0;
}

// Changes the main axis alone and keeps the content's place on the other.
void UIScrollView::MoveContentTo(float position)
{
    if (!content)
        return;
    Vector2 moved = content->AnchoredPosition();
    moved[MainAxis()] = position;
    SetContentAnchoredPosition(moved);
}

void UIScrollView::ReportPosition(Vector2 position)
{
    // The handler stays subscribed and looks at the flag on each change, so reporting can be
    // switched while the view lives.
    if (dragEventOn)
        Report(UIEVENT::UISCROLLVIEW_ONVALUECHANGE, position);
}
