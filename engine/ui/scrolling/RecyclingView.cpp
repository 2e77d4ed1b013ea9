/*
 * Gives recycling controls one main axis to work along and a pool of item copies. ViewOffset and
 * ContentMove hold the sign change between offsets and the content's anchored position, so callers
 * need not know the direction. IsReady has to hold before the measuring and placing methods, which
 * use _scrollView and its content unchecked. Copies are made on demand, switched off when given
 * back, and reused for the same template.
 */
#include "engine/ui/scrolling/RecyclingView.h"

#include "engine/Engine.h"

#include <stdexcept>

namespace Engine {

ENGINE_TYPE(RecyclingView, UIBehaviour);

namespace {

constexpr int AfterScrollViews = 1;

} // namespace

void RecyclingView::Describe(Type<RecyclingView>& type)
{
    type.Order(AfterScrollViews)
        .Field("spacing", &RecyclingView::spacing)
        .Property("scrollView", &RecyclingView::GetScrollView)
        .Holds(&RecyclingView::_scrollView, &RecyclingView::_pool);
}

Ref<ScrollView> RecyclingView::GetScrollView() const
{
    // Looked up on first need and then kept, hence the mutable field.
    if (!_scrollView)
        _scrollView = GetComponentInParent<ScrollView>(Search::IncludeInactive);
    return _scrollView;
}

bool RecyclingView::IsVertical() const
{
    const Ref<ScrollView> view = GetScrollView();
    // Vertical wins when the view scrolls both ways, neither way, or does not exist.
    return !view || view->vertical || !view->horizontal;
}

bool RecyclingView::IsReady() const
{
    return !IsDestroyed() && GetScrollView() && _scrollView->content;
}

float RecyclingView::ViewLength() const
{
    return _scrollView->ViewRect().Size()[MainAxis()];
}

float RecyclingView::ViewOffset() const
{
    const Vector2 position = _scrollView->content->AnchoredPosition();
    // Going further down moves the content up, but going further right moves it left: an x of -120
    // is an offset of 120.
    return IsVertical() ? position.y : -position.x;
}

void RecyclingView::SetViewOffset(float offset)
{
    _scrollView->ShiftContent(ContentMove(offset - ViewOffset()));
}

Vector2 RecyclingView::ContentMove(float distance) const
{
    return IsVertical() ? Vector2{0, distance} : Vector2{-distance, 0};
}

void RecyclingView::SetContentLength(float length)
{
    RectTransform& content = *_scrollView->content;
    Vector2 pivot = content.Pivot();
    // With the pivot on the starting edge, a new length changes only the far end, and the anchored
    // position goes on giving the view's offset.
    pivot[MainAxis()] = IsVertical() ? 1 : 0;
    content.SetPivot(pivot);
    PlaceItem(content, -ViewOffset(), length);
}

void RecyclingView::PlaceItem(RectTransform& item, float offset, float length) const
{
    item.SetInsetAndSize(MainAxis(), offset, length);
}

Ref<RectTransform> RecyclingView::TakeFromPool(SceneObject& itemTemplate)
{
    std::erase_if(_pool, [](const Pooled& pooled) { return !pooled.item; });
    const auto idle = std::find_if(_pool.begin(), _pool.end(), [&](const Pooled& pooled) {
        // Matched by the template object itself, not by its name, so equally named templates never
        // share copies.
        return !pooled.inUse && pooled.source == &itemTemplate;
    });
    Ref<RectTransform> item;
    if (idle != _pool.end()) {
        idle->inUse = true;
        item = idle->item;
    } else {
        if (!RectTransform::Of(itemTemplate))
            throw std::runtime_error("The item template \"" + itemTemplate.name + "\" has no \"rect\"");
        item = Instantiate(RectTransform::Of(itemTemplate), _scrollView->content);
        _pool.push_back({itemTemplate, item, true});
    }
    item->Owner().SetActive(true);
    return item;
}

void RecyclingView::ReturnToPool(RectTransform& item)
{
    // The entry is freed even for a destroyed item; TakeFromPool sweeps out empty ones before it
    // searches.
    for (Pooled& pooled : _pool)
        if (pooled.item == &item)
            pooled.inUse = false;
    if (!item.IsDestroyed())
        item.Owner().SetActive(false);
}

} // namespace Engine
