#pragma once

#include "battle/world/hud/UI.h"

namespace Kestrix_UI {

/// Flashes the image on its object and shakes the camera when the player is hurt.
class UIPlayerHitEffect : public Engine::Component {
public:
    static void Describe(Engine::Type<UIPlayerHitEffect>& type);

    void Hit(float dmg);

    float alpha = 0;
    float alphaMin = -0.1f;
    bool visibleWhenDamaged = false; ///< A wounded player keeps a standing tint.
    float fadeRate = 1.5f;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override;

    Ref<Engine::Image> sprite;
};

} // namespace Kestrix_UI
