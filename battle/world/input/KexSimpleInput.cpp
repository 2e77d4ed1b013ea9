/*
 * Passes the pause event on to the joystick's enabled state, and listens only between its own
 * OnEnable and OnDisable, so a pause raised outside that span leaves the joystick as it was.
 */
#include "battle/world/input/KexSimpleInput.h"

#include "battle/core/hub/Kex.h"

namespace Kestrix {

static const Engine::ResetHook reset([] { KexSimpleInput::instance = nullptr; });

ENGINE_TYPE(KexSimpleInput, Engine::Component);

void KexSimpleInput::Describe(Engine::Type<KexSimpleInput>& type)
{
    type.Field("joystickMove", &KexSimpleInput::joystickMove);
}

void KexSimpleInput::OnGamePause(bool isPause)
{
    if (joystickMove)
        joystickMove->SetEnabled(!isPause);
}

void KexSimpleInput::OnEnable()
{
    Kex::onGamePauseE.Add({this, &KexSimpleInput::OnGamePause});
}

void KexSimpleInput::OnDisable()
{
    Kex::onGamePauseE.Remove({this, &KexSimpleInput::OnGamePause});
}

} // namespace Kestrix
