#pragma once

#include "engine/Engine.h"

namespace Kestrix {

class Kex_Trap;

/// Passes the contacts of a trigger collider on to its trap.
class Kex_TrapCollider : public Engine::Component {
public:
    static void Describe(Engine::Type<Kex_TrapCollider>& type);

    Ref<Kex_Trap> trap;

private:
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerStay(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;
};

} // namespace Kestrix
