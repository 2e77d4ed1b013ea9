#pragma once

#include "battle/world/hud/UI.h"

namespace Engine {
class Text;
}

namespace Kestrix {
class UnitPlayer;
}

namespace Kestrix_UI {

/// The player's bars and the frame-rate readout. Every widget is optional.
class UIHUD : public Engine::Component {
public:
    static void Describe(Engine::Type<UIHUD>& type);
    /// `HUDCamera` of the live HUD, if there is one.
    static Ref<Engine::Camera> FindCamera();

    static inline Ref<UIHUD> instance;
    Ref<Engine::RectTransform> bloodStick; ///< Follows the player on screen.
    Ref<Engine::Text> lbHP;
    Ref<Engine::Image> sliderHPBar;
    Ref<Engine::Image> sliderHPWhiteBar;
    float HPDecreaseSpeed = 0.008f; ///< Per frame, not per second.
    Ref<Engine::Image> chargeBar;
    Ref<Engine::Image> chargeBarBg;
    Vector3 offset{0, 8, 0}; ///< From the player to the point that `bloodStick` follows.
    Ref<Engine::Camera> HUDCamera;
    Ref<Engine::Text> FPS;

private:
    void OnCreate() override { instance = this; }
    void OnEnable() override;
    void OnStart() override;
    void OnLateFrame() override;

    void ShowFrameRate();
    void FollowPlayer();
    void ShowHitPoints();
    void ShowCharge();

    Ref<Kestrix::UnitPlayer> player;
    Ref<Engine::Camera> mainCamera;
    float lastDeltaTime = 0;
};

} // namespace Kestrix_UI
