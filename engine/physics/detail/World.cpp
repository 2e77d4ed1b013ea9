#include "engine/physics/detail/World.h"

#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/scene/Frame.h"

namespace Engine::PhysicsDetail {
namespace {

// Never freed at exit, when the objects that it lists may already be gone.
World* world = nullptr;
bool steppedThisFrame = false;

const ResetHook reset([] { delete std::exchange(world, nullptr); });

const FrameSystem step(Phase::PhysicsStep, [] {
    if (!world)
        return;
    steppedThisFrame = true;
    world->solids.Step(Time::PhysicsStep);
    world->contacts.Update(Contacts::Report::Everything);
});

// A frame without a step still tests the triggers, or a shot could touch a wall and move on unreported.
const FrameSystem betweenSteps(Phase::Contacts, [] {
    if (!std::exchange(steppedThisFrame, false) && world)
        world->contacts.Update(Contacts::Report::Changes);
});

} // namespace

World& World::Get()
{
    if (!world)
        world = new World;
    return *world;
}

} // namespace Engine::PhysicsDetail
