#pragma once

#include "battle/world/overlays/UIUnitOverlay.h"

namespace Engine {
class Text;
}

namespace Kestrix_UI {

/// A unit's hit-point bar. Every widget is optional.
class UIUnitHPOverlay : public UIUnitOverlay {
public:
    /// The overlay, and whether it is its unit that the player now aims at.
    using AimedEvent = Engine::Event<Ref<UIUnitOverlay>, bool>;

    static void Describe(Engine::Type<UIUnitHPOverlay>& type);

    void AddOnBeenAimed(const AimedEvent::Listener& listener) { onBeenAimed.Add(listener); }
    void RemoveOnBeenAimed(const AimedEvent::Listener& listener) { onBeenAimed.Remove(listener); }
    /// -1 shows the down arrow, 0 neither, anything else the up arrow.
    void SetArmorCounter(int ct);

    Ref<Engine::Image> HPImage;
    Ref<Engine::Image> HPWhiteImage;
    float DecreaseSpeed = 0.008f; ///< Per frame, not per second.
    Ref<Engine::Image> UpImg;
    Ref<Engine::Image> DownImg;
    Ref<Engine::Text> HPText;
    bool HideWhenFull = true;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OverlayUpdate() override;
    void OnBeenAimed(Ref<Kestrix::Unit> aimed);

    AimedEvent onBeenAimed;
};

} // namespace Kestrix_UI
