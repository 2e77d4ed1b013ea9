#pragma once

#include "engine/ui/UIBehaviour.h"
#include "engine/ui/layout/Layout.h"

namespace Engine {

/// Gives its rectangle the size that the object's text, image or group asks for.
class ContentSizeFitter : public UIBehaviour, public LayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    static void Describe(Type<ContentSizeFitter>& type);

    FitMode HorizontalFit() const { return _horizontalFit; }
    void SetHorizontalFit(FitMode mode);
    FitMode VerticalFit() const { return _verticalFit; }
    void SetVerticalFit(FitMode mode);

    void ApplyLayout(int axis) override;
    bool ControlsChildren() const override { return false; }

    void OnEnable() override { SetDirty(); }

private:
    void SetDirty();

    FitMode _horizontalFit = FitMode::Unconstrained;
    FitMode _verticalFit = FitMode::Unconstrained;
};

} // namespace Engine
