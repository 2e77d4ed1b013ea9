#pragma once

#include "battle/core/hub/Kex.h"
#include "battle/core/units/Unit.h"
#include "engine/physics/Collider.h"

namespace Kestrix {

/// The unit on the collider's own object; null for an absent collider.
inline Ref<Unit> UnitOf(const Ref<Engine::Collider>& col)
{
    return col ? col->GetComponent<Unit>() : nullptr;
}

inline Vector3 PositionOf(const Engine::Collider& col)
{
    return col.GetTransform().Position();
}

inline bool IsOnMonsterLayer(const Engine::Collider& col)
{
    return col.Owner().Layer() == Kex::GetLayerMonster();
}

} // namespace Kestrix
