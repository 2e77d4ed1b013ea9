/*
 * Shows a long list with a few rows of items, which are moved from one end to the other as the
 * list scrolls. Begin measures the view and the rows, fills the pool and reports a frame later.
 * Advance then exchanges rows one at a time, and UpdatePadding makes the layout's padding stand in
 * for the rows that are not there. Scripts fill the items through events and may change the list
 * while doing so, so _revision is raised by each fill, exchange and clearing, and a loop that sees
 * it change gives up.
 */
#include "ui/lists/RowWindow.h"

#include "engine/Engine.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"
#include "ui/lists/ListItem.h"
#include "ui/modules/UIEVENT.h"

namespace Math = Engine::Math;
using Engine::RectTransform;

ENGINE_TYPE(RowWindow, Engine::UIBehaviour);

namespace {

/// Beyond those that cover the view.
constexpr double SpareRows = 2;

} // namespace

void RowWindow::Describe(Engine::Type<RowWindow>& type)
{
    type.Field("_renderItems", &RowWindow::_renderItems, Engine::TemplateOnly)
        .Property("InitPadding", &RowWindow::InitPadding)
        .Property("Space", &RowWindow::Space)
        .Method("InitItemSpace", &RowWindow::InitItemSpace)
        .Method("SetDataNum", &RowWindow::SetDataNum)
        .Method("DestroyOldItem", &RowWindow::DestroyOldItem)
        .Method("UpdatePadding", &RowWindow::UpdatePadding)
        .Method("IsInView", &RowWindow::IsInView)
        .Holds(&RowWindow::_newGoBak, &RowWindow::_layoutGroup, &RowWindow::_initPadding, &RowWindow::_scrollPadding);
}

void RowWindow::InitItemSpace(List<Ref<RectTransform>> renderItems)
{
    // An empty list keeps the templates there are, which is how Begin calls this.
    if (!renderItems.IsEmpty())
        _renderItems = renderItems.Snapshot();
    _layoutGroup = GetComponent<Engine::LayoutGroup>();
    if (!_layoutGroup) {
        Engine::Log::Error(Engine::Strings::Format("<{0}> {1}：缺少Layout!", LogName(), Name()));
        return;
    }
    // After scrolling, the group holds the padding that UpdatePadding made. Taking that for the
    // list's own would add the scrolled distance once more.
    if (_layoutGroup->Padding() != _scrollPadding)
        _initPadding = _layoutGroup->Padding();
    MeasureRow();
}

void RowWindow::SetDataNum(int dataNum, bool forceReCreate, bool resetNorPos)
{
    // Stored even while the list cannot be shown yet, so that a later Begin finds it.
    _dataNum = std::max(dataNum, 0);
    if (!HasRows())
        return;
    if (forceReCreate)
        Refill(resetNorPos);
    else
        MeasureList();
}

void RowWindow::DestroyOldItem()
{
    // Stops a fill that is running further up the call stack. The pool is emptied before the items
    // are destroyed, so that nothing called meanwhile finds them in it.
    ++_revision;
    for (const Ref<RectTransform>& item : std::exchange(_newGoBak, {}))
        if (item)
            Engine::DestroyNow(item->Owner());
}

void RowWindow::UpdatePadding()
{
    if (!HasRows())
        return;
    // The two paddings and the window add up to the content. With rows of 110 including a space of
    // 10, 50 rows and no padding of its own, the list is 5490 long. A window of 7 rows is 760, so
    // at row 3 the start is 330 and the end 4400.
    const int start = Math::ToInt(_initPadding->Start(MainAxis()) + Strides(FirstRow()));
    const int end = Math::ToInt(std::max(0.0f, _contentSize - static_cast<float>(start) - _initUnitSize));
    const Engine::RectOffset& own = *_initPadding;
    _scrollPadding = _isVertical ? New<Engine::RectOffset>(own.left, own.right, start, end)
                                 : New<Engine::RectOffset>(start, end, own.top, own.bottom);
    _layoutGroup->SetPadding(_scrollPadding);
}

Ref<Engine::RectOffset> RowWindow::InitPadding() const
{
    return _initPadding;
}

void RowWindow::OnCreate()
{
    // Children left in the template would upset the order, since an item's place among the
    // children is also its place in the window.
    for (const Ref<Engine::Transform>& child : GetTransform().Children())
        Engine::DestroyNow(child->Owner());
}

void RowWindow::OnDestroy()
{
    ++_revision;
    _newGoBak.clear();
    // Makes HasRows false, so that later calls do nothing.
    _viewSize.reset();
}

void RowWindow::Begin(const RectTransform* view)
{
    // Without a view the length measured before stays in use.
    if (view)
        _viewSize = view->Size()[MainAxis()];
    // The rows have to be measured before InitShowItem can tell how many are needed.
    InitItemSpace({});
    InitShowItem();
    if (Owner().ActiveInHierarchy())
        StartSequence(ReportInitDone());
}

void RowWindow::InitShowItem()
{
    if (!HasRows())
        return;
    // Measured first, so that the list is whole whatever the script does to it during the fill.
    MeasureList();
    const unsigned revision = ++_revision;
    // Multiplied as double, so that a large product cannot overflow before it is limited. Seven
    // rows of 3 columns ask for 21 items, but a list of 10 gets only 10.
    const int count = Math::ToInt(std::min<double>(1.0 * _constraintCount * _initUnitIndex, _dataNum));
    _initUnitSize = Strides(RowsOf(count)) - _space;

    for (int k = 0; k < count && revision == _revision; ++k)
        ProvideItem(k);
    // The pool may still hold more items from a longer list; they are hidden, not destroyed.
    for (int k = count; k < std::ssize(_newGoBak) && revision == _revision; ++k)
        ListItem::SetShown(*_newGoBak[k], false);
    // A pass of its own, so that all the items are in place before the script is asked to fill the
    // first.
    for (int k = 0; k < std::min<long>(count, std::ssize(_newGoBak)) && revision == _revision; ++k)
        UpdateItem(k, *_newGoBak[k]);
    UpdatePadding();
}

bool RowWindow::HasRows() const
{
    return _viewSize && _layoutGroup && _itemSize > 0 && !_renderItems.empty();
}

void RowWindow::Advance(float distance)
{
    // Rounded up: a distance of 250 over rows of 110 takes 3 exchanges. The loop ends early at
    // either end of the list or when a script has changed it.
    int rows = Math::CeilToInt(std::abs(distance) / _itemSize);
    for (; rows > 0 && ExchangeRow(distance > 0); --rows)
        UpdatePadding();
}

void RowWindow::MeasureRow()
{
    std::erase_if(_renderItems, [](const Ref<RectTransform>& itemTemplate) { return !itemTemplate; });
    if (_renderItems.empty())
        return;
    const int axis = MainAxis();
    if (const auto* line = Engine::Cast<Engine::HorizontalOrVerticalLayoutGroup>(_layoutGroup.Get())) {
        const RectTransform& first = *_renderItems.front();
        const bool sizedByLayout = _isVertical ? line->ChildControlHeight() : line->ChildControlWidth();
        _constraintCount = 1;
        _space = line->Spacing();
        // Includes the space, so this is the distance from one row to the next and not the length
        // of the item alone.
        _itemSize = (sizedByLayout ? ListItem::PreferredLength(first, axis) : first.Size()[axis]) + _space;
    } else if (const auto* grid = Engine::Cast<Engine::GridLayoutGroup>(_layoutGroup.Get())) {
        _constraintCount = grid->ConstraintCount();
        _space = grid->Spacing()[axis];
        _itemSize = grid->CellSize()[axis] + _space;
    }
}

/// Also takes the window to be at row 0.
void RowWindow::MeasureList()
{
    // A view of 500 with rows of 110 including a space of 10 needs 510 / 110, rounded up to 5, and
    // with the spare ones 7.
    _currUnitIndex = _initUnitIndex =
        std::max(Math::ToInt(std::ceil((*_viewSize + _space) / _itemSize) + SpareRows), 0);
    _dataUnitCount = RowsOf(_dataNum);
    _contentSize = Strides(_dataUnitCount) - _space + _initPadding->Start(MainAxis()) + _initPadding->End(MainAxis());
}

/// Makes sure that the pool has an item at that position, and that it is that child of the list.
void RowWindow::ProvideItem(int position)
{
    // Null also where a pooled item has been destroyed; the new one then takes the same position.
    Ref<RectTransform> item = position < std::ssize(_newGoBak) ? _newGoBak[position] : nullptr;
    if (item) {
        ListItem::SetShown(*item, true);
    } else {
        // The templates take turns: with two of them, position 3 gets the second.
        item = Engine::Instantiate(_renderItems[position % _renderItems.size()], GetTransform());
        item->Owner().name += "_" + std::to_string(position);
        if (position < std::ssize(_newGoBak))
            _newGoBak[position] = item;
        else
            _newGoBak.push_back(item);
    }
    if (item)
        item->SetSiblingIndex(position);
}

void RowWindow::UpdateItem(long long index, Engine::Transform& item)
{
    // The last row may be only partly filled, and its items past the end of the data are hidden.
    ListItem::SetShown(item, index < _dataNum);
    if (index < _dataNum && !item.IsDestroyed())
        Engine::Guarded(
            [&] { Report(UIEVENT::WRAPCONTENT_ONITEMUPDATE, ListItem::FillRequest(static_cast<int>(index), item)); });
}

/// Takes the row at one end of the window to the other. False when the window can go no further.
bool RowWindow::ExchangeRow(bool forward)
{
    const int columns = _constraintCount;
    // The child index at which the last row begins. It is negative if there are fewer children
    // than one row takes.
    const int lastRow = GetTransform().ChildCount() - columns;
    if (!HasRows() || lastRow < 0 || (forward ? _currUnitIndex >= _dataUnitCount : FirstRow() <= 0))
        return false;
    _currUnitIndex += forward ? 1 : -1;
    // _currUnitIndex is the row just past the window. Going forward from 7 to 8 brings in row 7,
    // and going back brings in the new first row.
    const long long row = forward ? _currUnitIndex - 1 : FirstRow();
    // A vertical list grows downward, so going forward there means a negative y.
    const Vector2 stride = (_isVertical ? -Vector2::Up : Vector2::Right) * (forward ? _itemSize : -_itemSize);
    // A copy, so that the indexes below hold even if a script adds or removes children.
    const std::vector<Ref<Engine::Transform>> children = GetTransform().Children();
    const unsigned revision = ++_revision;

    const int moved = forward ? 0 : lastRow;
    const int neighbour = forward ? lastRow : 0;
    for (int j = 0; j < columns; ++j) {
        Engine::Transform& item = *children[moved + j];
        // Placed by hand, one stride beyond the row at the other end, so that the script already
        // finds the item where it belongs.
        item.SetLocalPosition(children[neighbour + j]->LocalPosition() + Vector3::From(stride));
        UpdateItem(row * columns + j, item);
        if (revision != _revision)
            return false;
    }
    // The order changes only after the whole row is filled. Sent to the end one after another, the
    // items keep their columns, and going back they take the places from 0 on. One that a script
    // destroyed is passed over.
    for (int j = 0; j < columns; ++j)
        if (const Ref<Engine::Transform>& item = children[moved + j])
            item->SetSiblingIndex(forward ? GetTransform().ChildCount() : j);
    return true;
}

Engine::Sequence RowWindow::ReportInitDone()
{
    // Keeps the report from arriving while Begin is still running.
    co_await Engine::NextFrame();
    Report(UIEVENT::WRAPCONTENT_ONINITDONE, 0);
}
