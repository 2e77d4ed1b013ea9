/*
 * Defines a row or column layout as one shared class whose main axis is set at construction; the
 * two concrete groups differ in nothing else. Measuring and placing both gather the children's
 * sizes afresh, so no sizes are kept between calls. The control and expand switches are kept per
 * dimension, not per main or cross axis.
 */
#pragma once

#include "engine/ui/layout/LayoutGroup.h"

namespace Engine {

/// Children in one row or column.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    static void Describe(Type<HorizontalOrVerticalLayoutGroup>& type);

    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing) { Set(_spacing, spacing); }
    /// On: the group sizes the children by what they ask for. Off: they keep their set size.
    bool ChildControlWidth() const { return _childControlWidth; }
    void SetChildControlWidth(bool control) { Set(_childControlWidth, control); }
    bool ChildControlHeight() const { return _childControlHeight; }
    void SetChildControlHeight(bool control) { Set(_childControlHeight, control); }
    /// On: every child takes a share of the spare room.
    bool ChildForceExpandWidth() const { return _childForceExpandWidth; }
    void SetChildForceExpandWidth(bool expand) { Set(_childForceExpandWidth, expand); }
    bool ChildForceExpandHeight() const { return _childForceExpandHeight; }
    void SetChildForceExpandHeight(bool expand) { Set(_childForceExpandHeight, expand); }

    // Reports the totals of the children with padding and gaps, which lets a group nested in
    // another be measured like any other source.
    LayoutSizes Measure(int axis) override { return Total(MeasureChildren(axis), axis); }
    void ApplyLayout(int axis) override;

protected:
    // Protected, so that a group is created through a subclass that picks the axis.
    explicit HorizontalOrVerticalLayoutGroup(int mainAxis) : _mainAxis(mainAxis) {}

private:
    // A child with its sizes on the one axis being handled. The pointer does not own the
    // rectangle, and the list lives for a single pass.
    struct Child {
        RectTransform* rect;
        LayoutSizes sizes;
    };

    bool Controls(int axis) const { return axis == Axis::Horizontal ? _childControlWidth : _childControlHeight; }
    std::vector<Child> MeasureChildren(int axis) const;
    LayoutSizes Total(const std::vector<Child>& children, int axis) const;
    void PlaceAlong(const std::vector<Child>& children, int axis) const;
    void PlaceAcross(const std::vector<Child>& children, int axis) const;
    // `start` is measured from the rectangle's edge, with the padding already included.
    void PlaceInSlot(RectTransform& child, int axis, float start, float length) const;

    int _mainAxis;
    float _spacing = 0;
    bool _childControlWidth = false;
    bool _childControlHeight = false;
    bool _childForceExpandWidth = false;
    bool _childForceExpandHeight = false;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(Axis::Horizontal) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(Axis::Vertical) {}
};

} // namespace Engine
