/*
 * Adds a button to the unit overlay and keeps the click event private, so other code can subscribe
 * but not raise it.
 */
#pragma once

#include "battle/world/overlays/UIUnitOverlay.h"

namespace Engine {
class Button;
}

namespace Kestrix_UI {

/// A button over a unit.
class UIUnitButtonOverlay : public UIUnitOverlay {
public:
    static void Describe(Engine::Type<UIUnitButtonOverlay>& type);

    void AddOnClick(const Engine::Action& listener) { onClick.Add(listener); }
    void RemoveOnClick(const Engine::Action& listener) { onClick.Remove(listener); }

    // Replace it only while the overlay is disabled, because OnDisable unhooks Press from the
    // button held at that moment.
    Ref<Engine::Button> uiButton;

private:
    void OnEnable() override;
    void OnDisable() override;
    void Press() { onClick(); }

    Engine::Event<> onClick;
};

} // namespace Kestrix_UI
