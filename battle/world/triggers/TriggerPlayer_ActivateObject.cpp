/*
 * Switches the listed objects on at the player's contact, then tells its own listeners, and last
 * runs the shared trigger steps.
 */
#include "battle/world/triggers/TriggerPlayer_ActivateObject.h"

namespace Kestrix {

ENGINE_TYPE(TriggerPlayer_ActivateObject, Trigger);

void TriggerPlayer_ActivateObject::Describe(Engine::Type<TriggerPlayer_ActivateObject>& type)
{
    using T = TriggerPlayer_ActivateObject;
    type.Field("objectList", &T::objectList).Method("AddOnTrigger", &T::AddOnTrigger).Holds(&T::onTrigger);
}

void TriggerPlayer_ActivateObject::OnPlayerContact(UnitPlayer&)
{
    // A snapshot, as code run by an activation may edit the list.
    for (const Ref<Engine::SceneObject>& object : objectList.Snapshot()) {
        if (object)
            object->SetActive(true);
    }
    onTrigger();
    Triggered();
}

} // namespace Kestrix
