#pragma once

#include "engine/Engine.h"

namespace Kestrix {

class Unit;

/// Puts a marker on the ground under the unit that the player's auto-aim has chosen.
class AimTargetIndicator : public Engine::Component {
public:
    static void Describe(Engine::Type<AimTargetIndicator>& type);

    /// Sizes the marker by the unit's collider; null hides it. Nothing without an indicator.
    static void SetTarget(Ref<Unit> unit);

    static inline Ref<AimTargetIndicator> instance;

    Ref<Engine::SceneObject> efx; ///< The marker's template.

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

    void OnUnitDestroyed(Ref<Unit> unit);

    Ref<Engine::SceneObject> efxInstance;
    Ref<Engine::Transform> targetT;
};

} // namespace Kestrix
