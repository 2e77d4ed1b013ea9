/*
 * Sends its param to the scripts at the player's contact, after the shared trigger steps, so the
 * trigger's listeners hear of it before the scripts.
 */
#include "battle/world/triggers/TriggerPlayer_KexEvent.h"

#include "battle/core/control/GameControl.h"

namespace Kestrix {

ENGINE_TYPE(TriggerPlayer_KexEvent, Trigger);

void TriggerPlayer_KexEvent::Describe(Engine::Type<TriggerPlayer_KexEvent>& type)
{
    using T = TriggerPlayer_KexEvent;
    type.Field("param", &T::param);
}

void TriggerPlayer_KexEvent::OnPlayerContact(UnitPlayer&)
{
    Triggered();
    GameControl::OnKexEvent(KexLuaEvent::TriggerPlayer, param);
}

} // namespace Kestrix
