#pragma once

#include "engine/ui/controls/Button.h"
#include "ui/controls/RedPointBadge.h"
#include "ui/controls/ReportingControl.h"

namespace Engine {
class Tween;
}

/// A button that reports presses and clicks to its module, with a sound, a press animation and a badge.
class UIButton : public Engine::Button, public ReportingControl, public RedPointBadge {
public:
    using ParamsAction = Engine::Callback<void(List<Engine::Any>)>;

    static void Describe(Engine::Type<UIButton>& type);

    /// Adds a click listener that calls `action` with `values`.
    void AddListener(ParamsAction action, List<Engine::Any> values);
    /// Removes every click listener.
    void RemoveListener() { onClick.Clear(); }

    void OnPointerClick(Engine::PointerEventData& event) override;
    void OnPointerDown(Engine::PointerEventData& event) override;
    void OnPointerUp(Engine::PointerEventData& event) override;

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

    std::string soundPath = "UI__common_click";
    bool isScale = true;

private:
    bool Reports() const { return IsInteractable() && uiMod; }
    void ScaleTo(Vector3 scale, float seconds);
    void PlayRelease();
    void SettleScale() { ScaleTo(normal, MaxToNormalDuration); }

    Ref<Engine::Transform> tweenTarget; ///< By default the button's own transform.
    // `pressed` and `maxSize` are relative to `normal`, which becomes the target's scale at the start.
    Vector3 pressed = Vector3::One * 0.94f;
    Vector3 maxSize = Vector3::One * 1.05f;
    Vector3 normal = Vector3::One;
    float duration = 0.05f;
    float PressedToMaxDuration = 0.05f;
    float MaxToNormalDuration = 0.02f;
    bool HavePressed = false;
    bool mStarted = false;
    Ref<Engine::Tween> _tween;
};
