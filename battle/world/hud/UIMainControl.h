#pragma once

#include "engine/Engine.h"

namespace Engine {
class CameraBlur;
class CanvasGroup;
class CanvasScaler;
} // namespace Engine

namespace Kestrix {
class UnitPlayer;
}

namespace Kestrix_UI {

/// Turns input into commands on the player, carries out the pause, and fades the screen at game over. Without a
/// controller the static operations do nothing and the switches are off.
class UIMainControl : public Engine::Component {
public:
    static void Describe(Engine::Type<UIMainControl>& type);

    static bool EnableHPOverlay() { return instance && instance->enableHPOverlay; }
    static bool EnableTextOverlay() { return instance && instance->enableTextOverlay; }
    static bool ListAllAbility() { return instance && instance->listAllAbility; }
    static bool EnableItemSelectTab() { return instance && instance->enableItemSelectTab; }
    static bool ShowContinueButtonWhenLost() { return instance && instance->showContinueButtonWhenLost; }
    /// HUD canvas units per screen pixel.
    static float GetScaleFactor();

    static void PauseGame();
    /// The battle is playing at once; time moves again a quarter of a real second later.
    static void ResumeGame();
    static void TogglePause();

    /// Of the black panel. Durations are real seconds.
    static void FadeOut(float duration);
    static void FadeIn(float duration);
    /// `object`, if any, is deactivated after a fade out and activated before a fade in.
    static void FadeOut(Ref<Engine::CanvasGroup> group, float duration, Ref<Engine::SceneObject> object = nullptr);
    static void FadeIn(Ref<Engine::CanvasGroup> group, float duration, Ref<Engine::SceneObject> object = nullptr);
    static Engine::Sequence WaitForRealSeconds(float time);

    void PrevWeapon();
    void NextWeapon();

    static inline Ref<UIMainControl> instance;
    bool enableMouseNKeyInput = true;
    bool enableHPOverlay = true;
    bool enableTextOverlay = true;
    bool listAllAbility = true;
    bool enableItemSelectTab = true;
    bool showContinueButtonWhenLost = false;
    Ref<Engine::CameraBlur> uiBlurEffect;
    Ref<Engine::CanvasGroup> blackScreen;
    bool limitScale = true; ///< Keeps the HUD from being scaled up on screens wider than its design.
    List<Ref<Engine::CanvasScaler>> scalerList;

private:
    void OnCreate() override { instance = this; }
    void OnEnable() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDisable() override;

    void OnGamePause(bool isPause);
    void OnGameOver(bool won);
    void OnGameRestart();
    void ScrollWeapon(Kestrix::UnitPlayer& player);
    Engine::Sequence _ResumeGame();
    Engine::Sequence GameOverDelay();

    float scrollCD = 0;
    unsigned _pauseCount = 0;
    Engine::Sequence _darkening;
};

} // namespace Kestrix_UI
