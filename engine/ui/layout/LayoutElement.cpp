/*
 * Stores hand-set sizes for both axes and offers each one as a property of its own. Sizes are read
 * and written as a whole set per axis, and a change asks for a new layout.
 */
#include "engine/ui/layout/LayoutElement.h"

#include "engine/core/types/Type.h"

namespace Engine {

ENGINE_TYPE(LayoutElement, UIBehaviour);

namespace {

// The axis and the member are template arguments, so the two lambdas need no captures and one
// helper serves all six properties.
template <int SizeAxis, float LayoutSizes::*Size>
void DescribeSize(Type<LayoutElement>& type, const char* name)
{
    const auto get = [](const LayoutElement& element) { return element.Sizes(SizeAxis).*Size; };
    const auto set = [](LayoutElement& element, float value) {
        // Starts from the current set so that writing one size keeps the other two.
        LayoutSizes sizes = element.Sizes(SizeAxis);
        sizes.*Size = value;
        element.SetSizes(SizeAxis, sizes);
    };
    type.Property(name, get, set, ScriptAndTemplate);
}

} // namespace

void LayoutElement::Describe(Type<LayoutElement>& type)
{
    DescribeSize<Axis::Horizontal, &LayoutSizes::min>(type, "minWidth");
    DescribeSize<Axis::Vertical, &LayoutSizes::min>(type, "minHeight");
    DescribeSize<Axis::Horizontal, &LayoutSizes::preferred>(type, "preferredWidth");
    DescribeSize<Axis::Vertical, &LayoutSizes::preferred>(type, "preferredHeight");
    DescribeSize<Axis::Horizontal, &LayoutSizes::flexible>(type, "flexibleWidth");
    DescribeSize<Axis::Vertical, &LayoutSizes::flexible>(type, "flexibleHeight");
    type.Property("ignoreLayout", &LayoutElement::IgnoreLayout, &LayoutElement::SetIgnoreLayout, ScriptAndTemplate);
}

void LayoutElement::SetSizes(int axis, LayoutSizes sizes)
{
    // The comparison gives index 0 for horizontal and 1 for vertical.
    _sizes[axis != Axis::Horizontal] = sizes;
    SetDirty();
}

void LayoutElement::SetIgnoreLayout(bool ignore)
{
    if (Change(_ignoreLayout, ignore))
        SetDirty();
}

void LayoutElement::SetDirty()
{
    if (IsCreated())
        LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());
}

} // namespace Engine
