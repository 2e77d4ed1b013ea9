/*
 * Lays children out in a line along the main axis and fits each one separately on the other axis.
 * Both measuring and placing start from MeasureChildren, so they work from the same sizes; Total
 * then combines these into what the group itself asks for. Placing computes a slot for each child,
 * and PlaceInSlot either stretches the child to it or aligns the child inside it.
 */
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"

#include "engine/core/types/Type.h"

namespace Engine {

ENGINE_TYPE(HorizontalOrVerticalLayoutGroup, LayoutGroup);
ENGINE_TYPE(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup);
ENGINE_TYPE(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup);

void HorizontalOrVerticalLayoutGroup::Describe(Type<HorizontalOrVerticalLayoutGroup>& type)
{
    using G = HorizontalOrVerticalLayoutGroup;
    type.Property("spacing", &G::Spacing, &G::SetSpacing, ScriptAndTemplate)
        .Property("childControlWidth", &G::ChildControlWidth, &G::SetChildControlWidth, ScriptAndTemplate)
        .Property("childControlHeight", &G::ChildControlHeight, &G::SetChildControlHeight, ScriptAndTemplate)
        .Property("childForceExpandWidth", &G::ChildForceExpandWidth, &G::SetChildForceExpandWidth, ScriptAndTemplate)
        .Property("childForceExpandHeight", &G::ChildForceExpandHeight, &G::SetChildForceExpandHeight,
                  ScriptAndTemplate);
}

void HorizontalOrVerticalLayoutGroup::ApplyLayout(int axis)
{
    if (axis == _mainAxis)
        PlaceAlong(MeasureChildren(axis), axis);
    else
        PlaceAcross(MeasureChildren(axis), axis);
}

auto HorizontalOrVerticalLayoutGroup::MeasureChildren(int axis) const -> std::vector<Child>
{
    const bool expands = axis == Axis::Horizontal ? _childForceExpandWidth : _childForceExpandHeight;
    std::vector<Child> children;
    children.reserve(GetTransform().ChildCount());
    for (RectTransform* rect : LaidOutChildren()) {
        const float setSize = rect->SizeDelta()[axis];
        // A child whose size the group does not control counts with its set size as both minimum
        // and preferred, so its slot never shrinks below that.
        LayoutSizes sizes = Controls(axis) ? LayoutRebuilder::Measure(*rect, axis) : LayoutSizes{setSize, setSize, 0};
        if (expands)
            sizes.flexible = std::max(sizes.flexible, 1.0f);
        children.push_back({rect, sizes});
    }
    return children;
}

LayoutSizes HorizontalOrVerticalLayoutGroup::Total(const std::vector<Child>& children, int axis) const
{
    const bool along = axis == _mainAxis;
    // Along the line the sizes add up; across it the largest child decides.
    const auto combine = [along](float total, float size) { return along ? total + size : std::max(total, size); };
    LayoutSizes total{0, 0, 0};
    for (const Child& child : children)
        total = {combine(total.min, child.sizes.min), combine(total.preferred, child.sizes.preferred),
                 combine(total.flexible, child.sizes.flexible)};
    // Three children have two gaps. The test for an empty list matters because size() is unsigned
    // and 0 - 1 would wrap around.
    const float gaps = along && !children.empty() ? _spacing * static_cast<float>(children.size() - 1) : 0;
    const float fixed = Padding()->Total(axis) + gaps;
    return {total.min + fixed, total.preferred + fixed, total.flexible};
}

void HorizontalOrVerticalLayoutGroup::PlaceAlong(const std::vector<Child>& children, int axis) const
{
    const LayoutSizes total = Total(children, axis);
    const float size = GetRectTransform().Size()[axis];
    const float spare = size - total.preferred;
    // When room is short, the children stop equally far between minimum and preferred: totals of
    // 100 and 200 in a size of 150 give 0.5.
    const float towardPreferred = Math::InverseLerp(total.min, total.preferred, size);
    // Spare room of 60 shared by weights 1 and 2 gives 20 and 40.
    const float perWeight = spare > 0 && total.flexible > 0 ? spare / total.flexible : 0;

    // Alignment has an effect along the line only if no child takes up the spare room.
    const bool aligns = spare > 0 && total.flexible == 0;
    float position = aligns ? StartOffset(axis, total.preferred - Padding()->Total(axis)) : Padding()->Start(axis);
    for (const auto& [rect, sizes] : children) {
        const float length = Math::Lerp(sizes.min, sizes.preferred, towardPreferred) + sizes.flexible * perWeight;
        PlaceInSlot(*rect, axis, position, length);
        position += length + _spacing;
    }
}

void HorizontalOrVerticalLayoutGroup::PlaceAcross(const std::vector<Child>& children, int axis) const
{
    const float room = GetRectTransform().Size()[axis] - Padding()->Total(axis);
    for (const auto& [rect, sizes] : children) {
        // A flexible child may fill the whole room, others stop at their preferred size: in a room
        // of 300, a child that prefers 200 gets 300 or 200.
        const float length = Math::Clamp(room, sizes.min, sizes.flexible > 0 ? room : sizes.preferred);
        PlaceInSlot(*rect, axis, StartOffset(axis, length), length);
    }
}

void HorizontalOrVerticalLayoutGroup::PlaceInSlot(RectTransform& child, int axis, float start, float length) const
{
    // A child that keeps its own size may differ from its slot: 60 in a slot of 100 with an
    // alignment of 0.5 starts 20 further in.
    const float size = Controls(axis) ? length : child.SizeDelta()[axis];
    child.SetInsetAndSize(axis, start + (length - size) * AlignmentOf(ChildAlignment())[axis], size);
}

} // namespace Engine
