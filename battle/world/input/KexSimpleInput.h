#pragma once

#include "battle/world/input/KexJoystick.h"

namespace Kestrix {

/// What the HUD reads of the move joystick, which it switches off while the game is paused.
class KexSimpleInput : public Engine::Component {
public:
    static void Describe(Engine::Type<KexSimpleInput>& type);

    /// Zero without a joystick.
    Vector2 Value() const { return joystickMove ? joystickMove->GetValue() : Vector2(); }
    bool Holding() const { return joystickMove->Holding(); }
    bool Holded() { return joystickMove->Holded(); }
    Vector2 StayPosition() const { return joystickMove->StayPosition(); }
    bool Slided() { return joystickMove->Slided(); }
    Vector2 SlideDiretion() const { return joystickMove->SlideDirection(); }
    void OnGamePause(bool isPause);

    static inline Ref<KexSimpleInput> instance;
    Ref<KexJoystick> joystickMove;

private:
    void OnCreate() override { instance = this; }
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Kestrix
