/*
 * Looks up the unit above it once, on creation, then turns its transform every frame.
 */
#include "battle/core/units/UnitPartRotate.h"

#include "battle/core/support/KexUtility.h"
#include "battle/core/units/Unit.h"

ENGINE_TYPE(UnitPartRotate, Engine::Component);

void UnitPartRotate::Describe(Engine::Type<UnitPartRotate>& type)
{
    type.Field("rotateRate", &UnitPartRotate::rotateRate).Holds(&UnitPartRotate::unit);
}

void UnitPartRotate::OnCreate()
{
    unit = Kestrix::KexUtility::GetUnitOfParentTransform(GetTransform());
}

void UnitPartRotate::OnFrame()
{
    // 90 degrees per second over 0.02 seconds turns it 1.8; without a unit it always turns.
    if (!unit || !unit->IsStunned())
        GetTransform().Rotate(Vector3::Up * (rotateRate * Engine::Time::Delta()), Engine::Space::World);
}
