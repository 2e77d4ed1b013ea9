/*
 * Lays cells end to end along the main axis and keeps alive those that touch the view, taking them
 * from a pool and giving them back. A rebuild recycles every shown cell and reads the sizes into
 * two parallel arrays, in which the later steps search for the range in view. The shown cells are
 * one unbroken run of indexes, trimmed and extended at both ends. The late frame must rebuild
 * first, then glide, then show cells, since each step uses the result of the one before. While
 * callbacks run from here, _updating stops a nested call from starting a second rebuild or pass.
 */
#include "engine/ui/scrolling/Scroller.h"

#include "engine/Engine.h"

#include <stdexcept>

namespace Engine {

ENGINE_TYPE(ScrollerCell, UIBehaviour);
ENGINE_TYPE(Scroller, RecyclingView);

void ScrollerCell::Describe(Type<ScrollerCell>& type)
{
    type.Field("dataIndex", &ScrollerCell::dataIndex, ReadOnly)
        .Field("cellIndex", &ScrollerCell::cellIndex, ReadOnly)
        .Field("active", &ScrollerCell::active, ReadOnly);
}

void Scroller::Describe(Type<Scroller>& type)
{
    type.Field("padding", &Scroller::padding)
        .Property("scrollPosition", &Scroller::ScrollPosition, &Scroller::SetScrollPosition)
        .Holds(&Scroller::_source, &Scroller::_shown, &Scroller::_taken, &Scroller::cellWillRecycle);
}

void Scroller::SetDataSource(Ref<ScrollerDataSource> source)
{
    _source = std::move(source);
    MarkForRebuild();
}

Ref<ScrollerCell> Scroller::TakeCell(ScrollerCell& cellTemplate)
{
    if (_fillIndex < 0 || !IsReady())
        throw std::logic_error("A scroller gives out cells only while it asks its data source for one");
    const Ref<RectTransform> rect = TakeFromPool(cellTemplate.Owner());
    const Ref<ScrollerCell> cell = rect->GetComponent<ScrollerCell>();
    if (!cell)
        return nullptr;
    PlaceItem(*rect, _starts[_fillIndex], _sizes[_fillIndex]);
    cell->dataIndex = cell->cellIndex = _fillIndex;
    cell->active = true;
    // Lets Fill give the cell back if the data source takes it but does not return it.
    _taken = cell;
    return cell;
}

float Scroller::ScrollPosition() const
{
    return IsReady() ? ViewOffset() : 0;
}

void Scroller::SetScrollPosition(float position)
{
    // Dropped first, or the next late frame would glide away from the new position.
    _glide.reset();
    RebuildIfMarked();
    if (!IsReady() || std::isnan(position))
        return;
    GetScrollView()->StopMovement();
    SetViewOffset(Reachable(position));
    ShowCellsInView();
}

void Scroller::JumpToDataIndex(int dataIndex, float scrollerOffset, float cellOffset, bool useSpacing, int tweenType,
                               float tweenTime)
{
    RebuildIfMarked();
    if (!IsReady() || CellCount() == 0)
        return;
    const int index = Math::Clamp(dataIndex, 0, CellCount() - 1);
    const float gap = useSpacing ? spacing : 0;
    // With start 300, size 100, a gap of 10, a view of 400 and both offsets 0.5, this is 300 - 10
    // + 120 * 0.5 - 200 = 150, which centres the cell.
    const float target = _starts[index] - gap + (_sizes[index] + 2 * gap) * cellOffset - ViewLength() * scrollerOffset;
    if (tweenType == 0 || !(tweenTime > 0) || std::isnan(target))
        SetScrollPosition(target);
    else
        _glide = Glide{ViewOffset(), target, tweenTime, 0};
}

void Scroller::OnLateFrame()
{
    RebuildIfMarked();
    if (!IsReady())
        return;
    AdvanceGlide();
    ShowCellsInView();
}

void Scroller::RebuildIfMarked()
{
    // A view that is not ready keeps the mark, so the rebuild happens once it is.
    if (!_rebuild || _updating || !IsReady())
        return;
    // Cleared before the callbacks run, so that a mark they set lasts until the next rebuild.
    _rebuild = false;
    _updating = true;
    RecycleAll();
    Guarded([this] { ReadSizes(); });
    _updating = false;
    if (!IsReady())
        return;
    SetContentLength(_length);
    if (!GetScrollView()->IsDragging())
        SetViewOffset(Reachable(ViewOffset()));
}

void Scroller::ReadSizes()
{
    _starts.clear();
    _sizes.clear();
    const int count = _source ? _source->GetNumberOfCells(*this) : 0;
    double offset = padding ? padding->Start(MainAxis()) : 0;
    for (int i = 0; i < count; ++i) {
        // A negative size or NaN counts as 0, because the binary searches over the starts need
        // ascending values.
        _sizes.push_back(std::max(0.0f, _source->GetCellViewSize(*this, i)));
        _starts.push_back(static_cast<float>(offset));
        offset += _sizes.back() + (i + 1 < count ? spacing : 0);
    }
    _length = static_cast<float>(offset) + (padding ? padding->End(MainAxis()) : 0);
}

float Scroller::Reachable(float position) const
{
    return Math::Clamp(position, 0, std::max(_length - ViewLength(), 0.0f));
}

void Scroller::AdvanceGlide()
{
    if (GetScrollView()->IsDragging())
        _glide.reset();
    if (!_glide)
        return;
    _glide->elapsed += Time::UnscaledDelta();
    const float t = Math::Clamp01(_glide->elapsed / _glide->duration);
    GetScrollView()->StopMovement();
    // The target is clamped again in each frame, since a rebuild may have changed the length. The
    // curve starts and ends slowly: a quarter of the time covers about 0.16 of the way.
    SetViewOffset(Math::Lerp(_glide->from, Reachable(_glide->to), t * t * (3 - 2 * t)));
    if (t == 1)
        _glide.reset();
}

void Scroller::ShowCellsInView()
{
    if (_updating || _rebuild || !_source || CellCount() == 0)
        return;
    const auto indexAt = [this](auto after) { return static_cast<int>(after - _starts.begin()); };
    // The last cell that starts at or before the offset. With starts 0, 100 and 200, offset 150
    // and a view of 100, first is 1 and end is 3, so cells 1 and 2 are shown.
    const int first = std::max(indexAt(std::upper_bound(_starts.begin(), _starts.end(), ViewOffset())) - 1, 0);
    const int end = indexAt(std::lower_bound(_starts.begin(), _starts.end(), ViewOffset() + ViewLength()));
    const auto shownEnd = [this] { return _firstIndex + static_cast<int>(_shown.size()); };

    _updating = true;
    for (; !_shown.empty() && _firstIndex < first; ++_firstIndex) {
        Recycle(_shown.front());
        _shown.pop_front();
    }
    while (!_shown.empty() && shownEnd() > end) {
        Recycle(_shown.back());
        _shown.pop_back();
    }
    // Nothing is left after a jump past the whole run, so it begins anew at the first cell in
    // view.
    if (_shown.empty())
        _firstIndex = first;
    while (_firstIndex > first)
        _shown.push_front(Fill(--_firstIndex));
    while (shownEnd() < end)
        _shown.push_back(Fill(shownEnd()));
    _updating = false;
}

// A null result still takes a slot in _shown, which keeps slots and indexes in step.
Ref<ScrollerCell> Scroller::Fill(int index)
{
    // A fill may have changed the data, of which the next rebuild will learn.
    if (!_source || !IsReady() || index >= _source->GetNumberOfCells(*this))
        return nullptr;
    Ref<ScrollerCell> cell;
    _fillIndex = index;
    Guarded([&] { cell = _source->GetCellView(*this, index, index); });
    _fillIndex = -1;
    if (const Ref<ScrollerCell> taken = std::exchange(_taken, nullptr); taken && taken != cell)
        Release(*taken);
    return cell;
}

void Scroller::Recycle(Ref<ScrollerCell> cell)
{
    if (!cell)
        return;
    // Called before the release, while the cell is still active and has its indexes.
    Guarded([&] { cellWillRecycle(cell); });
    Release(*cell);
}

void Scroller::Release(ScrollerCell& cell)
{
    cell.active = false;
    ReturnToPool(cell.GetRectTransform());
}

void Scroller::RecycleAll()
{
    // The list is emptied before any callback runs, so none can disturb the loop.
    for (const Ref<ScrollerCell>& cell : std::exchange(_shown, {}))
        Recycle(cell);
}

} // namespace Engine
