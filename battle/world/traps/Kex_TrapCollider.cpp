/*
 * Forwards the enter, stay and exit events of a trigger collider to the linked trap, so that
 * several colliders can serve one trap; without a trap the events are dropped.
 */
#include "battle/world/traps/Kex_TrapCollider.h"

#include "battle/world/traps/Kex_Trap.h"

namespace Kestrix {

ENGINE_TYPE(Kex_TrapCollider, Engine::Component);

void Kex_TrapCollider::Describe(Engine::Type<Kex_TrapCollider>& type)
{
    type.Field("trap", &Kex_TrapCollider::trap);
}

void Kex_TrapCollider::OnTriggerEnter(Engine::Collider& other)
{
    if (trap)
        trap->OnAITriggerEnter(other);
}

void Kex_TrapCollider::OnTriggerStay(Engine::Collider& other)
{
    if (trap)
        trap->OnAITriggerStay(other);
}

void Kex_TrapCollider::OnTriggerExit(Engine::Collider& other)
{
    if (trap)
        trap->OnAITriggerExit(other);
}

} // namespace Kestrix
