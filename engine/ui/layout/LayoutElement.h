#pragma once

#include "engine/ui/UIBehaviour.h"
#include "engine/ui/layout/Layout.h"

namespace Engine {

/// States sizes that win over those of the object's image, text or group. A negative one is not stated.
class LayoutElement : public UIBehaviour, public LayoutSource {
public:
    static void Describe(Type<LayoutElement>& type);

    const LayoutSizes& Sizes(int axis) const { return _sizes[axis != Axis::Horizontal]; }
    void SetSizes(int axis, LayoutSizes sizes);
    float PreferredWidth() const { return Sizes(Axis::Horizontal).preferred; }
    float PreferredHeight() const { return Sizes(Axis::Vertical).preferred; }
    bool IgnoreLayout() const { return _ignoreLayout; }
    void SetIgnoreLayout(bool ignore);

    LayoutSizes Measure(int axis) override { return Sizes(axis); }
    int LayoutPriority() const override { return 1; }

    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }

private:
    void SetDirty();

    LayoutSizes _sizes[2];
    bool _ignoreLayout = false;
};

} // namespace Engine
