#pragma once

#include "engine/ui/layout/SafeArea.h"

namespace Engine {
class RectOffset;
}

namespace BrelUI {

/// Adds the height of the device's notch to the top padding of a component on the same object, if that is there.
class NotchPadding : public Engine::SafeAreaBehaviour {
public:
    static void Describe(Engine::Type<NotchPadding>& type);

    float influence = 1; ///< The share of the notch that is added.

private:
    /// Null without the component.
    virtual Ref<Engine::RectOffset> Padding() const = 0;
    virtual void SetTop(int top) = 0;

    void OnStart() override;
    void UpdateSafeArea(Engine::Rect canvasRect, Engine::Rect relativeSafeArea) override;

    std::optional<int> _paddingTop; ///< As found at the start.
};

class UIScrollerNotchPadding : public NotchPadding {
    Ref<Engine::RectOffset> Padding() const override;
    void SetTop(int top) override;
};

class LayoutGroupNotchPadding : public NotchPadding {
    Ref<Engine::RectOffset> Padding() const override;
    void SetTop(int top) override;
};

} // namespace BrelUI
