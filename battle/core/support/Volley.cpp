/*
 * Spawns the shots of one salvo and makes them ignore the shooter and one another. Each new shot
 * is told of the colliders taken before it, so every pair is covered once: the third shot ignores
 * the shooter, the first and the second. The list only grows during a Volley's life.
 */
#include "battle/core/support/Volley.h"

#include "battle/combat/shots/ShootObjectBase.h"
#include "battle/core/support/WarnOnce.h"
#include "battle/core/units/Unit.h"
#include "foundation/pools/ObjectPoolManager.h"

namespace Kestrix {

Ref<ShootObjectBase> Volley::Take(const Unit& shooter, const Ref<Engine::SceneObject>& original, Vector3 position,
                                  Quaternion rotation)
{
    if (!original || !original->GetComponent<ShootObjectBase>()) {
        WarnOnce(shooter.Name() + " fires without a template that carries a shot");
        return nullptr;
    }
    const Ref<ShootObjectBase> shot =
        ObjectPoolManager::Spawn(original, position, rotation)->GetComponent<ShootObjectBase>();
    shot->IgnoreCollider(shooter.GetCollider());
    for (const Ref<Engine::Collider>& earlier : _colliders)
        shot->IgnoreCollider(earlier);
    // A shot without a collider is still handed out but not remembered.
    if (shot->GetCollider())
        _colliders.push_back(shot->GetCollider());
    return shot;
}

} // namespace Kestrix
