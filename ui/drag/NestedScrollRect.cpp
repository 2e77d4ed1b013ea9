/*
 * Lets an inner and an outer scroll view share one drag. Begin, step and end are forwarded to the
 * outer view, and each step is then judged by its direction: the view for that axis is enabled and
 * the other disabled. The end of the drag enables both again.
 */
#include "ui/drag/NestedScrollRect.h"

#include "engine/Engine.h"
#include "engine/ui/scrolling/ScrollView.h"

using Engine::PointerEventData;
using Engine::ScrollView;

namespace {

/// An exact diagonal is not.
bool IsHorizontal(Vector2 step)
{
    return std::abs(step.x) > std::abs(step.y);
}

void SetScrolling(const Ref<ScrollView>& view, bool scrolling, PointerEventData& event)
{
    // A view already in the wanted state is left alone, so its drag is begun anew only when it is
    // switched back on.
    if (!view || view->Enabled() == scrolling)
        return;
    view->SetEnabled(scrolling);
    // A view forgets its drag when disabled, so one crooked step would otherwise stop both for good.
    if (scrolling)
        view->OnBeginDrag(event);
}

} // namespace

ENGINE_TYPE(NestedScrollRect, Engine::Component);

void NestedScrollRect::Describe(Engine::Type<NestedScrollRect>& type)
{
    DescribeDragHandlers(type);
    type.Field("anotherScrollRect", &NestedScrollRect::anotherScrollRect)
        .Field("thisIsUpAndDown", &NestedScrollRect::thisIsUpAndDown)
        .Holds(&NestedScrollRect::thisScrollRect);
}

void NestedScrollRect::OnCreate()
{
    thisScrollRect = GetComponent<ScrollView>();
    // The search starts at the parent, so it cannot find the view beside this component. A view
    // set beforehand is kept.
    if (const Ref<Engine::Transform> parent = GetTransform().Parent(); parent && !anotherScrollRect)
        anotherScrollRect = parent->GetComponentInParent<ScrollView>();
}

void NestedScrollRect::OnBeginDrag(PointerEventData& event)
{
    if (anotherScrollRect)
        anotherScrollRect->OnBeginDrag(event);
}

void NestedScrollRect::OnDrag(PointerEventData& event)
{
    // Forwarded before the switch below. An outer view enabled by this step therefore begins its
    // drag here and gets its first movement with the next one.
    if (anotherScrollRect)
        anotherScrollRect->OnDrag(event);
    // True when the step runs along the inner view's axis. With thisIsUpAndDown on, (2, 9) is not
    // horizontal and goes to the inner view, while (9, 2) goes to the outer one.
    const bool isOwnAxis = IsHorizontal(event.delta) != thisIsUpAndDown;
    SetScrolling(thisScrollRect, isOwnAxis, event);
    SetScrolling(anotherScrollRect, !isOwnAxis, event);
}

void NestedScrollRect::OnEndDrag(PointerEventData& event)
{
    if (anotherScrollRect)
        anotherScrollRect->OnEndDrag(event);
    // The last step may have left either view disabled, and it would stay so after the drag.
    for (const Ref<ScrollView>& view : {anotherScrollRect, thisScrollRect})
        if (view)
            view->SetEnabled(true);
}
