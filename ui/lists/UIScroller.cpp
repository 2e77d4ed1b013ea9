/*
 * Feeds a scroller with cells whose templates the script picks and whose lengths are kept here.
 * SetDataNum asks the script for each cell's template and marks the scroller for a rebuild; the
 * scroller then asks back for the count, the sizes and the cells themselves. `cellIdx` and
 * `cellSize` run in parallel, one entry for each cell, and both lead back to `defaultSize`, which
 * follows `cellPrefabs`. A dynamic cell that changes its length writes it to `cellSize` and causes
 * another rebuild.
 */
#include "ui/lists/UIScroller.h"

#include "engine/Engine.h"
#include "ui/lists/ListItem.h"
#include "ui/lists/UIScrollSubView.h"
#include "ui/modules/UIMod.h"

namespace BrelUI {

ENGINE_TYPE(UIScroller, Engine::Component);

namespace {

/// A dynamic cell that changes by no more than this keeps its size.
constexpr float SizeTolerance = 0.0001f;

} // namespace

void UIScroller::Describe(Engine::Type<UIScroller>& type)
{
    type.Field("controlId", &UIScroller::controlId)
        .Field("cellPrefabs", &UIScroller::cellPrefabs)
        .Method("SetDataNum", &UIScroller::SetDataNum)
        .Method("JumpTo", &UIScroller::JumpTo)
        .Method("GetCurrentScrollPos", &UIScroller::GetCurrentScrollPos)
        .Method("SetCurrentScrollPos", &UIScroller::SetCurrentScrollPos)
        .Method("ForceSetCellSize", &UIScroller::ForceSetCellSize)
        .Method("RecoverCellSize", &UIScroller::RecoverCellSize)
        .Method("ForceSetDirty", &UIScroller::ForceSetDirty)
        .Holds(&UIScroller::_uiMod, &UIScroller::_scroller);
}

void UIScroller::SetDataNum(int num)
{
    ListItem::CheckCount(num);
    Engine::Scroller& scroller = Control();
    MeasureTemplates();
    // Without templates there is nothing to fall back on, so the list stays empty whatever the
    // count.
    _dataNum = defaultSize.IsEmpty() ? 0 : std::max(num, 0);
    if (cellIdx.Count() > _dataNum) {
        cellIdx.Items().resize(_dataNum);
        cellSize.Items().resize(_dataNum);
    }
    for (int i = 0; i < _dataNum && _uiMod; ++i) {
        const int templateIndex = AskTemplateIndex(i);
        if (cellIdx.HasIndex(i)) {
            cellIdx[i] = templateIndex;
        } else if (i < _dataNum) {
            // The script may have called SetDataNum while it was asked, hence the second look at
            // the count. If it cut 10 cells to 3 while `i` was 5, nothing is added here and the
            // loop ends.
            cellIdx.Add(templateIndex);
            cellSize.Add(defaultSize[templateIndex]);
        }
    }
    scroller.MarkForRebuild();
}

void UIScroller::JumpTo(int dataIndex, float scrollerOffset, float cellOffset, bool useSpacing, int tweenType,
                        float tweenTime)
{
    Control().JumpToDataIndex(dataIndex, scrollerOffset, cellOffset, useSpacing, tweenType, tweenTime);
}

int UIScroller::GetNumberOfCells(Engine::Scroller&)
{
    return _uiMod ? cellIdx.Count() : 0;
}

Ref<Engine::ScrollerCell> UIScroller::GetCellView(Engine::Scroller& scroller, int dataIndex, int)
{
    const Ref<UIScrollSubView> cellTemplate = cellPrefabs[cellIdx[dataIndex]];
    // An empty slot in `cellPrefabs` gives no cell, and was measured as 0.
    const Ref<UIScrollSubView> cell =
        cellTemplate ? Engine::Cast<UIScrollSubView>(scroller.TakeCell(*cellTemplate)) : nullptr;
    if (!cell)
        return nullptr;
    // Set before the script fills the cell, so that a change of size during the fill can be heard.
    // A cell taken again may have its handler already.
    if (cell->dynamicSize && !cell->OnSizeChange)
        cell->OnSizeChange = {this, &UIScroller::OnCellSizeChange};
    Tell(UIEVENT::ESCellUpdate, *cell);
    return cell;
}

/// Also before OnCreate, since a module's `OnInit` runs before that.
void UIScroller::Connect()
{
    // Does its work once. If no scroller was found, the next call looks again.
    if (_scroller || IsDestroyed())
        return;
    _uiMod = GetComponentInParent<UIMod>(Engine::Search::IncludeInactive);
    _scroller = GetComponent<Engine::Scroller>();
    if (!_scroller)
        return;
    _scroller->SetDataSource(this);
    _scroller->cellWillRecycle = {this, &UIScroller::CellViewWillRecycle};
    // Has to come after `_scroller` is set, since measuring asks it for the axis.
    MeasureTemplates();
}

Engine::Scroller& UIScroller::Control()
{
    Connect();
    return *_scroller;
}

int UIScroller::MainAxis() const
{
    return _scroller->IsVertical() ? Engine::Axis::Vertical : Engine::Axis::Horizontal;
}

/// Each template is measured once.
void UIScroller::MeasureTemplates()
{
    while (defaultSize.Count() < cellPrefabs.Count()) {
        const Ref<UIScrollSubView> cellTemplate = cellPrefabs[defaultSize.Count()];
        // The number of sizes known is the index of the next template: with two sizes and three
        // templates, only index 2 is measured.
        defaultSize.Add(cellTemplate ? ListItem::PreferredLength(cellTemplate->GetRectTransform(), MainAxis()) : 0);
    }
}

int UIScroller::AskTemplateIndex(int dataIndex)
{
    const int answer = Engine::Math::ToInt(
        _uiMod->OnParam(UIEVENT::ESCellTemplateIndex, controlId, static_cast<float>(dataIndex), 0, nullptr));
    // What is returned here is later used as an index into `defaultSize` and `cellPrefabs`, so a
    // bad answer must not get through. Template 0 exists, because SetDataNum asks nothing when
    // there are no templates.
    if (defaultSize.HasIndex(answer))
        return answer;
    // Only the first bad answer of a list is logged, or a long list could write one line for each
    // cell.
    if (!std::exchange(_loggedBadAnswer, true))
        Engine::Log::Error(Engine::Strings::Format("<UIScroller> {0}: cell {1} has no template {2}; using template 0",
                                                   Name(), dataIndex, answer));
    return 0;
}

void UIScroller::Tell(int eventID, const Engine::ScrollerCell& cell)
{
    if (_uiMod)
        _uiMod->OnParam(eventID, controlId, static_cast<float>(cell.dataIndex), static_cast<float>(cell.cellIndex),
                        cell.Owner());
}

void UIScroller::CellViewWillRecycle(Ref<Engine::ScrollerCell> cell)
{
    Tell(UIEVENT::ESCellRecycled, *cell);
}

void UIScroller::OnCellSizeChange(Ref<UIScrollSubView> cell)
{
    // A cell may still carry an index that SetDataNum has since cut off.
    if (!_scroller || !cellSize.HasIndex(cell->dataIndex))
        return;
    const float size = cell->GetRectTransform().Size()[MainAxis()];
    float& stored = cellSize[cell->dataIndex];
    // A size of 0 is ignored, so the cell keeps its last real length. The new size is stored
    // before the rebuild, which reads it through GetCellViewSize.
    if (size > 0 && std::abs(size - stored) > SizeTolerance) {
        stored = size;
        _scroller->MarkForRebuild();
    }
}

} // namespace BrelUI
