/*
 * Sends one event with its param to the AI units among the tracked units, once the shared trigger
 * steps have run.
 */
#include "battle/world/triggers/TriggerPlayer_SendEventToAllAI.h"

#include "battle/core/ai/UnitAI.h"
#include "battle/core/units/UnitTracker.h"

namespace Kestrix {

ENGINE_TYPE(TriggerPlayer_SendEventToAllAI, Trigger);

void TriggerPlayer_SendEventToAllAI::Describe(Engine::Type<TriggerPlayer_SendEventToAllAI>& type)
{
    using T = TriggerPlayer_SendEventToAllAI;
    type.Field("eventType", &T::eventType).Field("param", &T::param);
}

void TriggerPlayer_SendEventToAllAI::OnPlayerContact(UnitPlayer&)
{
    Triggered();
    // A snapshot, as a script that handles the event may add or remove units during the loop.
    for (const Ref<Unit>& unit : UnitTracker::allUnitList.Snapshot()) {
        if (const Ref<UnitAI> ai = Engine::Cast<UnitAI>(unit))
            ai->SendAIEvent(eventType, param);
    }
}

} // namespace Kestrix
