#pragma once

#include "engine/ui/RectTransform.h"

namespace Engine {

/// What something asks for along one axis. A negative value leaves that to the object's other components.
struct LayoutSizes {
    float min = -1;
    float preferred = -1;
    float flexible = -1; ///< Its weight when spare room is shared out.
};

/// A component that tells layouts how large its object wants to be.
struct LayoutSource {
    virtual ~LayoutSource() = default;
    /// Widths are settled before heights are asked for.
    virtual LayoutSizes Measure(int axis) = 0;
    /// The highest that states a value wins; among equals, the largest value.
    virtual int LayoutPriority() const { return 0; }
};

/// A component that sizes its own rectangle or places its children.
struct LayoutController {
    virtual ~LayoutController() = default;
    virtual void ApplyLayout(int axis) = 0;
    virtual bool ControlsChildren() const = 0;
};

class LayoutRebuilder {
public:
    static void Describe(Type<LayoutRebuilder>& type);

    /// What the enabled components of an active object ask for together; nothing in it is negative.
    static LayoutSizes Measure(const RectTransform& rect, int axis);
    static float PreferredSize(const RectTransform& rect, int axis) { return Measure(rect, axis).preferred; }

    /// Has the layout that `rect` is part of rebuilt before the next drawing.
    static void MarkLayoutForRebuild(RectTransform& rect);
    /// Lays out `rect` and the controllers nested directly in it.
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
    static void RebuildPending();
};

} // namespace Engine
