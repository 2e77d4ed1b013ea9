#pragma once

#include "battle/core/player/UnitPlayer.h"
#include "battle/world/triggers/Trigger.h"
#include "engine/physics/Collider.h"

namespace Kestrix {

/// The base of the kinds that only the player sets off.
class PlayerTrigger : public Trigger {
protected:
    virtual void OnPlayerContact(UnitPlayer& player) = 0;

private:
    void OnContact(Engine::Collider& other) final
    {
        if (const Ref<UnitPlayer> player = other.GetComponent<UnitPlayer>())
            OnPlayerContact(*player);
    }
};

} // namespace Kestrix
