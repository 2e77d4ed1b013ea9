#pragma once

#include "engine/physics/detail/ColliderIndex.h"
#include "engine/physics/detail/Contacts.h"
#include "engine/physics/detail/Solids.h"

namespace Engine::PhysicsDetail {

/// All the state of the physics, from its first use until the engine shuts down.
struct World {
    static World& Get();

    ColliderIndex index;
    Contacts contacts{index};
    Solids solids{contacts};
};

} // namespace Engine::PhysicsDetail
