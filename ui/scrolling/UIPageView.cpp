/*
 * Lays out equal pages in a scroll view and keeps a toggle in step with the current one.
 * SetPageCount has to come first: it makes the pages and toggles and fills mPagePos, which PageTo
 * and OnEndDrag search. PageTo jumps, whereas the end of a drag picks a target that OnFrame then
 * glides to.
 */
#include "ui/scrolling/UIPageView.h"

#include "engine/Engine.h"
#include "engine/ui/controls/Toggle.h"
#include "ui/lists/ListItem.h"
#include "ui/scrolling/UIScrollView.h"

namespace Math = Engine::Math;

ENGINE_TYPE(UIPageView, Engine::Component);

namespace {

/// Every page is an object.
constexpr int MostPages = 1000;

/// Null when `parent` has enough children, or none to copy.
Ref<Engine::Transform> CopyFirstChildIfShort(Engine::Transform& parent, int count)
{
    // Each copy raises the child count by one, which is what ends the callers' loops. Without a
    // first child they end at once.
    const Ref<Engine::Transform> first = parent.FirstChild();
    return first && parent.ChildCount() < count ? Engine::Instantiate(first, parent) : nullptr;
}

} // namespace

void UIPageView::Describe(Engine::Type<UIPageView>& type)
{
    type.Field("smoothing", &UIPageView::smoothing)
        .Field("sensitivity", &UIPageView::sensitivity)
        .Field("toggleParent", &UIPageView::toggleParent)
        .Field("mScrollRect", &UIPageView::mScrollRect)
        .Field("mContent", &UIPageView::mContent)
        .Method("SetPageCount", &UIPageView::SetPageCount)
        .Method("PageTo", &UIPageView::PageTo)
        .Method("ToggleOn", &UIPageView::ToggleOn)
        .Method("OnBeginDrag", &UIPageView::OnBeginDrag)
        .Method("OnEndDrag", &UIPageView::OnEndDrag);
}

void UIPageView::SetPageCount(int count)
{
    ListItem::CheckCount(count, MostPages);
    if (!mScrollRect || !mContent)
        return;
    count = std::max(count, 0);
    Engine::RectTransform& content = *mContent;
    const Vector2 view = mScrollRect->GetRectTransform().Size();
    content.SetSizeDelta({view.x * static_cast<float>(count), view.y});
    while (CopyFirstChildIfShort(content, count)) {
    }
    AddToggles(count);
    FillPages(count);
    // A single page needs no toggle, so the first one is hidden again after FillPages has shown
    // it.
    ShowToggle(0, count > 1);

    // Only the pages in use have a place: one that a lower count has hidden would lie beyond the content's end, where
    // PageTo would scroll the view onto nothing.
    const float hidden = content.Size().x - view.x;
    mPagePos.clear();
    // Three pages in a view 100 wide leave 200 hidden, so their positions are 0, 0.5 and 1. A
    // single page leaves nothing hidden and gets 0 instead of a division by zero.
    for (int i = 0; i < std::min(count, content.ChildCount()); ++i)
        mPagePos.push_back(hidden != 0 ? view.x * static_cast<float>(i) / hidden : 0);
    PageTo(0);
}

void UIPageView::PageTo(int index)
{
    if (index < 0 || index >= std::ssize(mPagePos) || !mScrollRect)
        return;
    mScrollRect->SetHorizontalNormalizedPosition(mPagePos[index]);
    mCurrIndex = index;
    ToggleOn(index);
}

void UIPageView::ToggleOn(int index)
{
    if (const Ref<Engine::Transform> child = ToggleAt(index))
        if (const Ref<Engine::Toggle> toggle = child->GetComponent<Engine::Toggle>())
            toggle->SetIsOn(true);
}

void UIPageView::OnBeginDrag(Engine::PointerEventData&)
{
    mIsDraging = true;
    mStartDragPos = Position();
}

void UIPageView::OnEndDrag(Engine::PointerEventData&)
{
    mIsDraging = false;
    if (mPagePos.empty())
        return;
    // Looks ahead by the drag's own length times sensitivity. A drag from 0 to 0.2 at sensitivity
    // 0.5 aims at 0.3, which is nearest to the page at 0.5 among 0, 0.5 and 1.
    const float target = Math::Clamp01(Position() + (Position() - mStartDragPos) * sensitivity);
    const auto nearest = std::ranges::min_element(mPagePos, {}, [&](float page) { return std::abs(page - target); });
    // The index and the toggle change at once, before the glide has arrived.
    mCurrIndex = static_cast<int>(nearest - mPagePos.begin());
    mTargetPos = *nearest;
    mStopMoving = false;
    mMoveTime = 0;
    ToggleOn(mCurrIndex);
}

void UIPageView::OnFrame()
{
    // mStopMoving starts out true, so nothing glides until a first drag has ended.
    if (mIsDraging || mStopMoving || !mScrollRect)
        return;
    mMoveTime += Engine::Time::Delta();
    const float progress = mMoveTime * smoothing;
    // Interpolates from the present position, not from where the drag ended, so each frame covers
    // a growing share of what is left. At progress 1 the page is reached.
    mScrollRect->SetHorizontalNormalizedPosition(Math::Lerp(Position(), mTargetPos, progress));
    mStopMoving = progress >= 1;
}

void UIPageView::AddToggles(int count)
{
    while (const Ref<Engine::Transform> copy = toggleParent ? CopyFirstChildIfShort(*toggleParent, count) : nullptr) {
        const Ref<Engine::Toggle> toggle = copy->GetComponent<Engine::Toggle>();
        // The copy stays even without a Toggle, and since it counts as a child the loop still
        // moves on.
        if (!toggle)
            continue;
        const Ref<Engine::ToggleGroup> group = toggleParent->GetComponent<Engine::ToggleGroup>();
        // A group would not let its one toggle that is on go off.
        toggle->SetGroup(nullptr);
        toggle->SetIsOn(false);
        toggle->SetGroup(group);
    }
}

// Pages in use are reported to the script with their index for filling, and those past the count
// are hidden. The toggles follow the same limit.
void UIPageView::FillPages(int count)
{
    const std::vector<Ref<Engine::Transform>> pages = mContent->Children();
    for (int i = 0; i < std::ssize(pages); ++i) {
        ShowToggle(i, i < count);
        if (i >= count)
            ListItem::SetShown(*pages[i], false);
        else if (pages[i] && mScrollRect)
            mScrollRect->Report(UIEVENT::UIPAGEVIEW_ONPAGEUPDATE, ListItem::FillRequest(i, *pages[i]));
    }
}

void UIPageView::ShowToggle(int index, bool shown) const
{
    if (const Ref<Engine::Transform> toggle = ToggleAt(index))
        ListItem::SetShown(*toggle, shown);
}

// Null for an index out of range or without a toggleParent, so callers may pass any index.
Ref<Engine::Transform> UIPageView::ToggleAt(int index) const
{
    return toggleParent && index >= 0 && index < toggleParent->ChildCount() ? &toggleParent->GetChild(index) : nullptr;
}

float UIPageView::Position() const
{
    return mScrollRect ? mScrollRect->HorizontalNormalizedPosition() : 0;
}
