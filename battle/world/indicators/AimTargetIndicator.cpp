/*
 * Keeps one marker effect under the chosen target. SetTarget only stores the target and sizes the
 * marker; the frame update then shows, moves or hides it. A destroyed unit is dropped through an
 * event that stays connected from creation to destruction.
 */
#include "battle/world/indicators/AimTargetIndicator.h"

#include "battle/core/hub/Kex.h"
#include "battle/core/units/Unit.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"

namespace Kestrix {

ENGINE_TYPE(AimTargetIndicator, Engine::Component);

namespace {

constexpr float MarkerHeight = 0.2f;

const Engine::ResetHook reset([] { AimTargetIndicator::instance = nullptr; });

float MarkerSize(const Ref<Engine::Collider>& collider)
{
    // A capsule of radius 0.75 gives 1.5. A box gives its world extent along x, and another
    // collider or none gives 1.
    if (const Ref<Engine::CapsuleCollider> capsule = Engine::Cast<Engine::CapsuleCollider>(collider))
        return 2 * capsule->Radius();
    return Engine::Cast<Engine::BoxCollider>(collider) ? collider->WorldBounds().Size().x : 1;
}

} // namespace

void AimTargetIndicator::Describe(Engine::Type<AimTargetIndicator>& type)
{
    type.Field("efx", &AimTargetIndicator::efx).Holds(&AimTargetIndicator::efxInstance, &AimTargetIndicator::targetT);
}

void AimTargetIndicator::SetTarget(Ref<Unit> unit)
{
    if (!instance || !instance->efxInstance)
        return;
    instance->targetT = unit ? &unit->GetTransform() : nullptr;
    if (unit)
        instance->efxInstance->GetTransform().SetLocalScale(Vector3::One * MarkerSize(unit->GetCollider()));
}

void AimTargetIndicator::OnCreate()
{
    if (efx) {
        efxInstance = Engine::Instantiate(efx, GetTransform());
        efxInstance->SetActive(false);
    }
    Kex::onDestroyUnitE.Add({this, &AimTargetIndicator::OnUnitDestroyed});
    instance = this;
}

void AimTargetIndicator::OnFrame()
{
    if (!efxInstance)
        return;
    efxInstance->SetActive(static_cast<bool>(targetT));
    // Uses a fixed world height, so the marker does not rise with the unit.
    if (targetT)
        efxInstance->GetTransform().SetPosition(targetT->Position().WithY(MarkerHeight));
}

void AimTargetIndicator::OnDestroy()
{
    Kex::onDestroyUnitE.Remove({this, &AimTargetIndicator::OnUnitDestroyed});
}

void AimTargetIndicator::OnUnitDestroyed(Ref<Unit> unit)
{
    // Another unit's end must leave the present target alone.
    if (unit && targetT == &unit->GetTransform())
        targetT = nullptr;
}

} // namespace Kestrix
