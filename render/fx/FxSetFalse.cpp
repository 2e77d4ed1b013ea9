/*
 * Counts down in game time from the value set on enable, and deactivates the object at zero.
 */
#include "render/fx/FxSetFalse.h"

ENGINE_TYPE(FxSetFalse, Engine::Component);

void FxSetFalse::Describe(Engine::Type<FxSetFalse>& type)
{
    type.Field("durTime", &FxSetFalse::durTime);
}

void FxSetFalse::OnFrame()
{
    countDownTime -= Engine::Time::Delta();
    if (countDownTime <= 0)
        Owner().SetActive(false);
}
