#pragma once

#include "battle/world/input/KexJoystick.h"

namespace Kestrix {

/// What the HUD reads of the move joystick, which it switches off while the game is paused.
class KexSimpleInput : public Engine::Component {
public:
    static void Describe(Engine::Type<KexSimpleInput>& type);

    // Without a joystick, zero and false.

    Vector2 Value() const { return joystickMove ? joystickMove->GetValue() : Vector2(); }
    bool Holding() const { return joystickMove && joystickMove->Holding(); }
    bool Holded() { return joystickMove && joystickMove->Holded(); }
    Vector2 StayPosition() const { return joystickMove ? joystickMove->StayPosition() : Vector2(); }
    bool Slided() { return joystickMove && joystickMove->Slided(); }
    Vector2 SlideDiretion() const { return joystickMove ? joystickMove->SlideDirection() : Vector2(); }
    void OnGamePause(bool isPause);

    static inline Ref<KexSimpleInput> instance;
    Ref<KexJoystick> joystickMove;

private:
    void OnCreate() override { instance = this; }
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Kestrix
