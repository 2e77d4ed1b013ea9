#pragma once

#include "engine/ui/Anchor.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/layout/Layout.h"
#include "engine/ui/layout/RectOffset.h"

namespace Engine {

/// Places its active children, anchoring them to its top left corner.
class LayoutGroup : public UIBehaviour, public LayoutSource, public LayoutController {
public:
    static void Describe(Type<LayoutGroup>& type);

    /// Never null.
    const Ref<RectOffset>& Padding() const { return _padding; }
    void SetPadding(Ref<RectOffset> padding);
    TextAnchor ChildAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAnchor alignment) { Set(_childAlignment, alignment); }

    bool ControlsChildren() const override { return true; }
    void SetDirty();

    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
    void OnChildrenChanged() override { SetDirty(); }

protected:
    template <class T>
    void Set(T& field, const T& value)
    {
        if (Change(field, value))
            SetDirty();
    }
    /// The children that take part.
    std::vector<RectTransform*> LaidOutChildren() const;
    /// Where children of that total length start, by the padding and the alignment.
    float StartOffset(int axis, float length) const;

private:
    Ref<RectOffset> _padding = New<RectOffset>();
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
};

} // namespace Engine
