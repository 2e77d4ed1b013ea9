/*
 * Settles the sight's place once, at start: below a unit it moves to the turret, if there is one,
 * and lines up with its parent.
 */
#include "battle/combat/weapons/LaserSight.h"

#include "battle/core/units/Unit.h"

ENGINE_TYPE(LaserSight, Engine::Component);

void LaserSight::OnStart()
{
    Engine::Transform& transform = GetTransform();
    const Ref<Engine::Transform> parent = transform.Parent();
    if (!parent) {
        Engine::Destroy(Owner());
    } else if (const Ref<Kestrix::Unit> unit = parent->GetComponent<Kestrix::Unit>()) {
        if (unit->turretObj)
            transform.SetParent(unit->turretObj);
        // Comes after the move because a local rotation counts against the current parent.
        transform.SetLocalRotation(Quaternion::Identity);
    }
}
