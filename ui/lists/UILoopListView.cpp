/*
 * Stands between a list view, which decides what items it needs, and the script, which fills them
 * through events of the scroll view. InitView hands the list view a callback, which takes an item
 * by template name, has the script fill it and gives it back. After a scroll or a change of count
 * or position, the list is brought up to date first; only then is its end compared with the
 * view's, and a changed answer is reported.
 */
#include "ui/lists/UILoopListView.h"

#include "engine/Engine.h"
#include "ui/lists/ListItem.h"
#include "ui/scrolling/UIScrollView.h"

using Corner = Engine::ListView::Corner;

ENGINE_TYPE(UILoopListView, Engine::Component);

namespace {

/// An end that lies no further than this below the view is in view.
constexpr float BottomTolerance = 10;

} // namespace

void UILoopListView::Describe(Engine::Type<UILoopListView>& type)
{
    type.Field("mScrollRect", &UILoopListView::mScrollRect)
        .Field("mLoopListView", &UILoopListView::mLoopListView)
        .Field("mItemPrefab", &UILoopListView::mItemPrefab)
        .Property("BottomInView", &UILoopListView::BottomInView)
        .Method("OnCreate", &UILoopListView::OnCreate)
        .Method("InitView", &UILoopListView::InitView)
        .Method("SetDataNum", &UILoopListView::SetDataNum)
        .Method("MoveToIndex", &UILoopListView::MoveToIndex)
        .Method("IsIndexInView", &UILoopListView::IsIndexInView)
        .Method("RefreshItemByIndex", &UILoopListView::RefreshItemByIndex)
        .Method("RefreshAllShownItem", &UILoopListView::RefreshAllShownItem)
        .Method("ResetView", &UILoopListView::ResetView)
        .Method("OnScroll", &UILoopListView::OnScroll)
        .Holds(&UILoopListView::mObjs);
}

void UILoopListView::InitView(int totalItemCount)
{
    Control().Init(totalItemCount, {this, &UILoopListView::OnGetItemByIndex});
}

void UILoopListView::SetDataNum(int dataNum, bool resetPos)
{
    Control().SetItemCount(dataNum, resetPos);
    // A new count can bring the end into view without any scrolling, so the check is run by hand.
    // The position passed is not used.
    OnScroll({});
}

void UILoopListView::MoveToIndex(int index, float offset)
{
    Control().MoveToIndex(index, offset);
    OnScroll({});
}

void UILoopListView::ResetView(int dataNum)
{
    Control().Reset(dataNum);
    OnScroll({});
}

bool UILoopListView::IsIndexInView(int index) const
{
    const Ref<Engine::RectTransform> item = Control().ShownItemOfIndex(index);
    // Only the view's top edge is tested: with that at 0, an item ending at -5 is in view and one
    // ending at 0 is not.
    return item && BottomOf(*item) < Control().ViewportCorner(Corner::TopLeft).y;
}

void UILoopListView::OnScroll(Vector2)
{
    if (!mLoopListView)
        return;
    // The view reports its move before the list has followed it.
    Control().Update();
    // The flag starts as false, so a list whose end is in view from the start reports that at its
    // first check. It is updated even without a scroll view.
    if (Engine::Change(mBottomInView, IsBottomInView()) && mScrollRect)
        mScrollRect->Report(UIEVENT::UILOOPLISTVIEW_ONBOTTOMCHANGED, mObjs);
}

void UILoopListView::OnCreate()
{
    if (mScrollRect)
        mScrollRect->onValueChanged.Add({this, &UILoopListView::OnScroll});
}

void UILoopListView::OnDestroy()
{
    // `mScrollRect` must still be the view that OnCreate subscribed to, or the handler stays
    // behind on that one.
    if (mScrollRect)
        mScrollRect->onValueChanged.Remove({this, &UILoopListView::OnScroll});
}

Ref<Engine::RectTransform> UILoopListView::OnGetItemByIndex(Ref<Engine::ListView> control, int index)
{
    if (index < 0 || index > control->ItemCount() || !mItemPrefab)
        return nullptr;
    const Ref<Engine::RectTransform> item = control->TakeItem(mItemPrefab->name);
    // The list needs the item back even if the script fails.
    if (item && mScrollRect)
        Engine::Guarded(
            [&] { mScrollRect->Report(UIEVENT::UILOOPLISTVIEW_ONITEMUPDATE, ListItem::FillRequest(index, *item)); });
    return item;
}

bool UILoopListView::IsBottomInView() const
{
    if (Control().ShownCount() == 0)
        return true;
    // Not just the last item shown: the list holds none beyond the view, so that one often ends near the bottom.
    const Ref<Engine::RectTransform> last = Control().ShownItemOfIndex(Control().ItemCount() - 1);
    // With the view's bottom at -500, a last item ending at -510 is still in view and one ending
    // at -511 is not.
    return last && BottomOf(*last) >= Control().ViewportCorner(Corner::BottomLeft).y - BottomTolerance;
}

float UILoopListView::BottomOf(const Engine::RectTransform& item) const
{
    return Control().ItemCorner(item, Corner::BottomLeft).y;
}
