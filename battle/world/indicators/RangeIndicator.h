#pragma once

#include "engine/Engine.h"

namespace Kestrix {

class Weapon;

/// Under the player: a ring of the weapon's range, and a cone for a shotgun under certain effects.
class RangeIndicator : public Engine::Component {
public:
    static void Describe(Engine::Type<RangeIndicator>& type);

    Ref<Engine::SceneObject> efx;
    Ref<Engine::SceneObject> efx2;
    float wp_range = 0;
    bool isMoving = false; ///< While set, it does not refresh.

private:
    void OnEnable() override;
    void OnFrame() override { GetTransform().SetRotation({}); }
    void OnDisable() override;

    void Refresh(Ref<Weapon> wp);
    void OnUpdatePlayerEffect();
};

} // namespace Kestrix
