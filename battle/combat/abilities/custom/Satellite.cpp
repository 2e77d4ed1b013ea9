/*
 * Turns a holder at a steady rate and hangs the balls on it in a circle, so that they orbit as its
 * children. AddBall only stores a ball; SortBalls gives it its place. While the pulse is on, each
 * frame sets a new radius and sorts again, which overrides a radius set from outside.
 */
#include "battle/combat/abilities/custom/Satellite.h"

#include "battle/combat/support/CombatMath.h"
#include "foundation/pools/ObjectPoolManager.h"

namespace Kestrix {

ENGINE_TYPE(Satellite, CustomAbilityBase);

void Satellite::Describe(Engine::Type<Satellite>& type)
{
    type.Field("balls", &Satellite::balls)
        .Field("spinObject", &Satellite::spinObject)
        .Field("spinSpeed", &Satellite::spinSpeed)
        .Field("radius", &Satellite::radius)
        .Field("activeDynamicRadius", &Satellite::activeDynamicRadius)
        .Field("radiusSpeed", &Satellite::radiusSpeed)
        .Field("minRadius", &Satellite::minRadius)
        .Field("maxRadius", &Satellite::maxRadius)
        .Field("t", &Satellite::t)
        .Field("op", &Satellite::op)
        .Method("AddBall", &Satellite::AddBall)
        .Method("SortBalls", &Satellite::SortBalls)
        .Method("Clear", &Satellite::Clear)
        .Method("ActiveDynamic", &Satellite::ActiveDynamic);
}

void Satellite::SortBalls()
{
    if (balls.IsEmpty() || !spinObject)
        return;
    // Integer division: 7 balls stand 51 degrees apart, and the gap from the last back to the
    // first is 54. The check above keeps the count from being 0.
    const int step = 360 / balls.Count();
    for (int i = 0; i < balls.Count(); ++i) {
        // A null entry still takes up its slot, leaving a gap in the circle.
        if (!balls[i])
            continue;
        Engine::Transform& ball = balls[i]->GetTransform();
        ball.SetParent(spinObject);
        ball.SetLocalPosition(Yaw(static_cast<float>(i * step)) * (Vector3::Forward * radius));
        ball.LookAt(spinObject->Position());
    }
}

void Satellite::Clear()
{
    for (const Ref<Engine::SceneObject>& ball : balls)
        ObjectPoolManager::Unspawn(ball);
    balls.Clear();
}

// Leaves t and op alone, so a pulse already under way goes on from its present phase between the
// new radii.
void Satellite::ActiveDynamic(float min, float max, float radSpeed)
{
    minRadius = min;
    maxRadius = max;
    radiusSpeed = radSpeed;
    activeDynamicRadius = true;
}

void Satellite::OnFrame()
{
    CustomAbilityBase::OnFrame();
    // The angle comes from the clock and is not added up, so changing spinSpeed makes the holder
    // jump to a new angle.
    if (spinObject)
        spinObject->SetRotation(Yaw(spinSpeed * Engine::Time::Now()));
    if (activeDynamicRadius)
        Pulse();
}

void Satellite::Pulse()
{
    // Between the limits op keeps its sign. The check precedes the step, so t can pass 0 or 1 by
    // one step before it turns back.
    if (t <= 0)
        op = 1;
    else if (t > 1)
        op = -1;
    t += Engine::Time::Delta() * radiusSpeed * op;
    radius = Engine::Math::Lerp(minRadius, maxRadius, t);
    SortBalls();
}

} // namespace Kestrix
