#pragma once

#include "battle/combat/abilities/custom/CustomAbilityBase.h"

namespace Kestrix {

/// Keeps the balls that the scripts give it in orbit, at a radius that can pulse.
class Satellite : public CustomAbilityBase {
public:
    static void Describe(Engine::Type<Satellite>& type);

    void AddBall(Ref<Engine::SceneObject> sate) { balls.Add(std::move(sate)); }
    /// Spaces them by a whole number of degrees.
    void SortBalls();
    /// Returns them to the pool.
    void Clear();
    void ActiveDynamic(float min, float max, float radSpeed);

    List<Ref<Engine::SceneObject>> balls;
    Ref<Engine::Transform> spinObject;
    float spinSpeed = 5; ///< Degrees a second.
    float radius = 3;
    bool activeDynamicRadius = false;
    float radiusSpeed = 1;
    float minRadius = 3;
    float maxRadius = 5;
    float t = 0;  ///< Where the pulse is between the two radii.
    float op = 1; ///< The pulse's direction.

private:
    void OnFrame() override;
    void Pulse();
};

} // namespace Kestrix
