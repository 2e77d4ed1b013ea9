/*
 * Shifts an object along one axis each frame and acts once it is `limit` away from its start.
 * Enabling records that start, the frame update moves and measures, and ReachLimit turns, removes
 * or resets the object.
 */
#include "battle/core/movement/Movement.h"

#include "battle/core/ai/UnitAI.h"
#include "foundation/pools/ObjectPoolManager.h"

namespace Kestrix {

ENGINE_TYPE(Movement, Engine::Component);
ENGINE_ENUM(Movement::_MovType, PingPoing, OneShot, Loop);
ENGINE_ENUM(Movement::_Axis, x_axis, y_axis, z_axis);

void Movement::Describe(Engine::Type<Movement>& description)
{
    // In a template "type" names the component's class.
    description.Field("movementType", &Movement::type)
        .Field("moveAxis", &Movement::moveAxis)
        .Field("space", &Movement::space)
        .Field("dir", &Movement::dir)
        .Field("limit", &Movement::limit)
        .Field("speed", &Movement::speed)
        .Field("randomizeSpeed", &Movement::randomizeSpeed)
        .Field("speedMin", &Movement::speedMin)
        .Field("speedMax", &Movement::speedMax)
        .Holds(&Movement::unit);
}

void Movement::OnCreate()
{
    unit = GetComponent<UnitAI>();
}

void Movement::OnEnable()
{
    // Taken at each enabling, so an object reused from the pool measures from its new place.
    startPos = GetTransform().Position();
    if (randomizeSpeed)
        speed = Engine::Random::Range(speedMin, speedMax);
}

void Movement::OnFrame()
{
    if (unit && unit->IsStunned())
        return;
    Vector3 step;
    // The enum's order x, y, z doubles as the index into the vector.
    step[static_cast<int>(moveAxis)] = dir * speed * Engine::Time::Delta();
    GetTransform().Translate(step, space);
    if (Vector3::Distance(GetTransform().Position(), startPos) >= limit)
        ReachLimit(step);
}

void Movement::ReachLimit(Vector3 lastStep)
{
    switch (type) {
    case _MovType::PingPoing:
        // Undoing the step puts the object back inside the limit. Otherwise a shorter next step
        // could leave it outside and flip the direction again.
        dir = -dir;
        GetTransform().Translate(-lastStep, space);
        break;
    case _MovType::OneShot:
        // A unit leaves through its own ClearUnit; a plain prop goes straight to the pool.
        if (unit)
            unit->ClearUnit(true, 0);
        else
            ObjectPoolManager::Unspawn(Ref<Engine::SceneObject>(Owner()));
        break;
    case _MovType::Loop: GetTransform().SetPosition(startPos); break;
    }
}

} // namespace Kestrix
