/*
 * Resizes the object's own rectangle, one axis at a time, to the minimum or preferred size that
 * the layout sources on it report. Changing a mode or enabling the component queues a layout,
 * which later comes back through ApplyLayout.
 */
#include "engine/ui/layout/ContentSizeFitter.h"

#include "engine/core/types/Type.h"

namespace Engine {

ENGINE_TYPE(ContentSizeFitter, UIBehaviour);
ENGINE_ENUM(ContentSizeFitter::FitMode, Unconstrained, MinSize, PreferredSize);

void ContentSizeFitter::Describe(Type<ContentSizeFitter>& type)
{
    using F = ContentSizeFitter;
    type.Property("horizontalFit", &F::HorizontalFit, &F::SetHorizontalFit, ScriptAndTemplate)
        .Property("verticalFit", &F::VerticalFit, &F::SetVerticalFit, ScriptAndTemplate);
}

void ContentSizeFitter::SetHorizontalFit(FitMode mode)
{
    if (Change(_horizontalFit, mode))
        SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode mode)
{
    if (Change(_verticalFit, mode))
        SetDirty();
}

void ContentSizeFitter::ApplyLayout(int axis)
{
    const FitMode mode = axis == Axis::Horizontal ? _horizontalFit : _verticalFit;
    if (mode == FitMode::Unconstrained)
        return;
    RectTransform& rect = GetRectTransform();
    const LayoutSizes sizes = LayoutRebuilder::Measure(rect, axis);
    // With a minimum of 40 and a preferred size of 120, MinSize sets 40 and PreferredSize sets
    // 120.
    rect.SetSizeWithCurrentAnchors(axis, mode == FitMode::MinSize ? sizes.min : sizes.preferred);
}

void ContentSizeFitter::SetDirty()
{
    // Before creation a change is only stored.
    if (IsCreated())
        LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());
}

} // namespace Engine
