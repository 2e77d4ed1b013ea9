#pragma once

#include "engine/core/math/Color.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/events/EventHandlers.h"

namespace Engine {

class Graphic;

/// Base of the controls: it can be pressed, selected and switched off, and tints a graphic to show that.
class Selectable : public UIBehaviour, public PointerDownHandler, public PointerUpHandler {
public:
    static void Describe(Type<Selectable>& type);

    /// The control's own flag.
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    /// The flag, and what the canvas groups above allow.
    bool IsInteractable() const;
    bool IsPressed() const { return _pressed; }
    /// Active, interactable, and the event is the left button's.
    bool Accepts(const PointerEventData& event) const;
    void Select();

    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;

    void OnCreate() override;
    void OnEnable() override { ShowState(); }
    void OnDisable() override;
    void OnParentChanged() override { ShowState(); }
    void OnCanvasChanged() override { ShowState(); }

    Ref<Graphic> targetGraphic; ///< By default the graphic on the same object.
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

protected:
    bool IsUsable() const { return IsActive() && IsInteractable(); }

private:
    void Deselect();
    void ShowState();

    bool _interactable = true;
    bool _pressed = false;
};

} // namespace Engine
