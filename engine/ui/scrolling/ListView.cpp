/*
 * Shows a long list through a few pooled items. Update is the main path: it applies a waiting
 * restart, drops items that have left the view, asks the provider for those that have entered it,
 * then places them and sizes the content. The shared state is an unbroken run of items in _shown,
 * with the index and offset of its first; everything outside the run is counted at the estimated
 * stride. While _updating is set, requests only wait in _restart for a later update.
 */
#include "engine/ui/scrolling/ListView.h"

#include "engine/Engine.h"
#include "engine/ui/layout/Layout.h"

namespace Engine {

ENGINE_TYPE(ListView, RecyclingView);

namespace {

/// Items without a length would all be in view at once.
constexpr float ShortestStride = 1;
// Caps the run, so that a huge view or tiny items cannot keep FillView going.
constexpr std::size_t MostShown = 4096;
/// Filling may show that the list ends sooner than was estimated, and the view then has to move and be filled again.
constexpr int SettlingRounds = 4;

} // namespace

void ListView::Describe(Type<ListView>& type)
{
    type.Field("itemTemplates", &ListView::itemTemplates)
        .Property("itemCount", &ListView::ItemCount)
        .Property("shownCount", &ListView::ShownCount)
        .Method("ShownItemOfIndex", &ListView::ShownItemOfIndex)
        .Holds(&ListView::_provider, &ListView::_shown);
}

void ListView::Init(int count, Provider provider)
{
    // Comes first, since the line below may update at once and would fill from the old provider.
    _provider = std::move(provider);
    SetItemCount(count, true);
}

void ListView::SetItemCount(int count, bool resetPosition)
{
    _count = std::max(count, 0);
    if (resetPosition)
        MoveToIndex(0, 0);
    else
        RefreshAllShownItems();
}

void ListView::MoveToIndex(int index, float offset)
{
    // Otherwise leftover speed would carry the view away from the requested item.
    if (const Ref<ScrollView> view = GetScrollView())
        view->StopMovement();
    Restart({index, std::isfinite(offset) ? offset : 0});
}

void ListView::RefreshItem(int index)
{
    const Ref<RectTransform> item = ShownItemOfIndex(index);
    // During an update the run must not be touched, so a shown item asks for a full refresh
    // instead, which then waits. An item out of view needs nothing: it is filled when it comes
    // into view.
    if (!item || _updating) {
        if (item)
            RefreshAllShownItems();
        return;
    }
    // Keeps the run still while the provider works, so that index - _firstIndex still finds the
    // same entry afterwards. What the provider asks for meanwhile is taken up by the Update at the
    // end.
    _updating = true;
    // Given back before the filling, so that the provider can receive this same object again.
    ReturnToPool(*item);
    const std::optional<Shown> refilled = Fill(index);
    // A failed refill leaves an empty entry rather than none, or every later entry would stand for
    // the wrong index.
    _shown[index - _firstIndex] = refilled.value_or(Shown{nullptr, 0});
    _updating = false;
    Update();
}

void ListView::RefreshAllShownItems()
{
    // A restart that still waits is kept, so a refresh after MoveToIndex inside the provider does
    // not lose the target.
    Restart(_restart.value_or(PresentStart()));
}

Ref<RectTransform> ListView::TakeItem(const std::string& templateName)
{
    for (const Ref<SceneObject>& itemTemplate : itemTemplates)
        if (itemTemplate && itemTemplate->name == templateName && IsReady())
            return TakeFromPool(*itemTemplate);
    Log::Error("The list \"" + Owner().Path() + "\" has no item template \"" + templateName + "\"");
    return nullptr;
}

Ref<RectTransform> ListView::ShownItemOfIndex(int index) const
{
    return index < _firstIndex ? nullptr : ShownItemAt(index - _firstIndex);
}

Ref<RectTransform> ListView::ShownItemAt(int position) const
{
    return position >= 0 && position < ShownCount() && _shown[position].item ? _shown[position].item : nullptr;
}

Vector3 ListView::ItemCorner(const RectTransform& item, Corner corner) const
{
    const Rect bounds = item.BoundsIn(GetScrollView()->ViewRect());
    const bool right = corner == Corner::TopRight || corner == Corner::BottomRight;
    const bool top = corner == Corner::TopLeft || corner == Corner::TopRight;
    return {right ? bounds.Max().x : bounds.x, top ? bounds.Max().y : bounds.y, 0};
}

Vector3 ListView::ViewportCorner(Corner corner) const
{
    return ItemCorner(GetScrollView()->ViewRect(), corner);
}

void ListView::OnCreate()
{
    for (const Ref<SceneObject>& itemTemplate : itemTemplates)
        if (itemTemplate && !itemTemplate->IsTemplate())
            itemTemplate->SetActive(false);
}

ListView::Start ListView::PresentStart() const
{
    // A first item at 300 under a view at 320 gives -20, and BeginAt then puts the view 20 into
    // that item again.
    return {_firstIndex, IsReady() ? _firstOffset - ViewOffset() : 0};
}

void ListView::Restart(Start start)
{
    // Stays stored when Update returns early, for example without a provider, and is applied by
    // the first update that can run.
    _restart = start;
    Update();
}

void ListView::Update()
{
    if (_updating || !_provider || !IsReady())
        return;
    _updating = true;
    Guarded([this] {
        const bool restarts = _restart.has_value();
        // Emptied before any filling, so a restart asked for by the provider is not overwritten
        // and waits for the next update.
        if (restarts)
            BeginAt(*std::exchange(_restart, std::nullopt));
        for (int round = 0; round < SettlingRounds && IsReady(); ++round) {
            DropHiddenItems();
            FillView();
            // The provider has just run and may have removed the list or its content, which
            // Arrange needs.
            if (!IsReady())
                break;
            Arrange();
            // Only a restart is pulled into bounds. When the list merely follows the scroll view,
            // overshoot is left to the view's own movement.
            if (!restarts || !PullIntoBounds())
                break;
        }
    });
    _updating = false;
}

void ListView::BeginAt(Start start)
{
    RecycleAll();
    _firstIndex = Math::Clamp(start.index, 0, std::max(_count - 1, 0));
    // At an estimated stride of 50, item 10 starts at 500, and a distance of 20 puts the view at
    // 480.
    _firstOffset = static_cast<float>(_firstIndex) * EstimatedStride();
    SetViewOffset(_firstOffset - start.distance);
}

void ListView::DropHiddenItems()
{
    const float viewStart = ViewOffset();
    const float viewEnd = viewStart + ViewLength();
    // More than a view's length away from the run, filling towards the view would ask for every
    // item in between. The run starts over at the estimated place instead: a view at 10000 with a
    // stride of 50 begins at item 200.
    const bool farAway = viewStart > ShownEnd() + ViewLength() || viewEnd < _firstOffset - ViewLength();
    const int nearest = Math::Clamp(Math::FloorToInt(viewStart / EstimatedStride()), 0, std::max(_count - 1, 0));
    if (farAway && !ShownItemOfIndex(nearest)) {
        RecycleAll();
        _firstIndex = nearest;
        _firstOffset = static_cast<float>(nearest) * EstimatedStride();
    }
    // One item always stays, as the mark of where the list is.
    while (ShownCount() > 1 && _firstOffset + StrideOf(_shown.front()) <= viewStart) {
        const Shown first = _shown.front();
        _shown.pop_front();
        // Grows by the stride that was removed, so the items that stay keep their offsets.
        _firstOffset += StrideOf(first);
        ++_firstIndex;
        Recycle(first);
    }
    while (ShownCount() > 1 && ShownEnd() - StrideOf(_shown.back()) >= viewEnd) {
        const Shown last = _shown.back();
        _shown.pop_back();
        Recycle(last);
    }
}

void ListView::FillView()
{
    // Asked again before each fill, because the provider may destroy the list or request a
    // restart, which makes the present run pointless.
    const auto mayFill = [this] { return IsReady() && !_restart && _shown.size() < MostShown; };
    while (mayFill() && ShownCount() < _count - _firstIndex &&
           (_shown.empty() || ShownEnd() < ViewOffset() + ViewLength())) {
        const std::optional<Shown> next = Fill(_firstIndex + ShownCount());
        if (!next)
            break;
        _shown.push_back(*next);
    }
    while (mayFill() && _firstIndex > 0 && _firstOffset > ViewOffset()) {
        const std::optional<Shown> previous = Fill(_firstIndex - 1);
        if (!previous)
            break;
        _shown.push_front(*previous);
        // The new item is measured first and the offset moved back by its stride, so those already
        // shown stay put. Arrange corrects the difference from the estimate.
        _firstOffset -= StrideOf(*previous);
        --_firstIndex;
    }
}

void ListView::Arrange()
{
    // The items before the first count as estimated, so the content moves by whatever the real ones differed.
    const float estimatedOffset = static_cast<float>(_firstIndex) * EstimatedStride();
    // If the first item lies at 170 but is estimated at 200, both its offset and the view's grow
    // by 30, and nothing moves on screen.
    GetScrollView()->ShiftContent(ContentMove(estimatedOffset - std::exchange(_firstOffset, estimatedOffset)));

    float offset = _firstOffset;
    for (Shown& shown : _shown) {
        if (shown.item) {
            // Measured again, as the length may have changed since the item was filled.
            shown.length = LengthOf(*shown.item);
            PlaceItem(*shown.item, offset, shown.length);
        }
        offset += StrideOf(shown);
    }
    const int remaining = std::max(_count - _firstIndex - ShownCount(), 0);
    // A run ending at 700, six more items at 50 and a spacing of 10 make 700 + 300 - 10 = 990; the
    // last item has no gap after it.
    SetContentLength(std::max(offset + static_cast<float>(remaining) * EstimatedStride() - spacing, 0.0f));
}

bool ListView::PullIntoBounds()
{
    const float hidden = std::max(GetScrollView()->content->Size()[MainAxis()] - ViewLength(), 0.0f);
    // A content of 900 in a view of 400 allows offsets up to 500, so 560 becomes 500 and the
    // caller fills once more.
    const float allowed = Math::Clamp(ViewOffset(), 0, hidden);
    if (allowed == ViewOffset() || GetScrollView()->IsDragging())
        return false;
    SetViewOffset(allowed);
    return true;
}

std::optional<ListView::Shown> ListView::Fill(int index)
{
    Ref<RectTransform> item;
    Guarded([&] { item = _provider(this, index); });
    if (!item)
        return std::nullopt;
    // Laid out at once, since the length read below must be that of the filled item.
    LayoutRebuilder::ForceRebuildLayoutImmediate(*item);
    return Shown{item, LengthOf(*item)};
}

void ListView::Recycle(const Shown& shown)
{
    if (shown.item)
        ReturnToPool(*shown.item);
}

void ListView::RecycleAll()
{
    for (const Shown& shown : std::exchange(_shown, {}))
        Recycle(shown);
}

float ListView::LengthOf(const RectTransform& item) const
{
    return item.Size()[MainAxis()];
}

float ListView::StrideOf(const Shown& shown) const
{
    // The floor also covers negative spacing, and keeps DropHiddenItems from dividing by zero.
    return std::max(ShortestStride, shown.length + spacing);
}

float ListView::EstimatedStride() const
{
    const bool hasTemplate = !itemTemplates.empty() && itemTemplates.front();
    const Ref<RectTransform> first = hasTemplate ? RectTransform::Of(*itemTemplates.front()) : nullptr;
    return StrideOf({first, first ? LengthOf(*first) : 0});
}

/// Where the next item would start.
float ListView::ShownEnd() const
{
    float end = _firstOffset;
    for (const Shown& shown : _shown)
        end += StrideOf(shown);
    return end;
}

} // namespace Engine
