/*
 * Holds the padding and alignment that layout groups share, and the sums that turn them into a
 * start offset. A changed setting, enabling, disabling or a change of children ends in SetDirty,
 * which only marks the rectangle for a rebuild.
 */
#include "engine/ui/layout/LayoutGroup.h"

#include "engine/core/types/Type.h"
#include "engine/ui/layout/LayoutElement.h"

namespace Engine {

ENGINE_TYPE(LayoutGroup, UIBehaviour);

void LayoutGroup::Describe(Type<LayoutGroup>& type)
{
    type.Property("padding", &LayoutGroup::Padding, &LayoutGroup::SetPadding, ScriptAndTemplate)
        .Property("childAlignment", &LayoutGroup::ChildAlignment, &LayoutGroup::SetChildAlignment, ScriptAndTemplate);
}

void LayoutGroup::SetPadding(Ref<RectOffset> padding)
{
    // Null becomes a new, zero padding, because StartOffset reads _padding without a check.
    _padding = padding ? std::move(padding) : New<RectOffset>();
    SetDirty();
}

void LayoutGroup::SetDirty()
{
    if (IsCreated())
        LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());
}

std::vector<RectTransform*> LayoutGroup::LaidOutChildren() const
{
    std::vector<RectTransform*> children;
    children.reserve(GetTransform().ChildCount());
    for (Transform* child = GetTransform().FirstChild(); child; child = child->NextSibling()) {
        RectTransform* rect = Cast<RectTransform>(child);
        const LayoutElement* element = FirstActive<LayoutElement>(child->Owner());
        if (rect && child->Owner().ActiveInHierarchy() && !(element && element->IgnoreLayout()))
            children.push_back(rect);
    }
    return children;
}

float LayoutGroup::StartOffset(int axis, float length) const
{
    // Size 200, padding 10 and 20 and a length of 100 leave 70 spare; a factor of 0.5 then starts
    // at 10 + 35 = 45.
    const float spare = GetRectTransform().Size()[axis] - _padding->Total(axis) - length;
    return _padding->Start(axis) + spare * AlignmentOf(_childAlignment)[axis];
}

} // namespace Engine
