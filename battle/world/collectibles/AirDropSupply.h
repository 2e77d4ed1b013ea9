#pragma once

#include "engine/Engine.h"

namespace Kestrix {

/// A supply box that falls into the scene and releases its collectible once the player has touched it.
class AirDropSupply : public Engine::Component {
public:
    enum class DropBoxState { Dropping, OnGround, Opening, Destroying, Destroyed };

    static void Describe(Engine::Type<AirDropSupply>& type);

    Ref<Engine::SceneObject> collectible;
    Ref<Engine::SceneObject> box; ///< The template makes it fall; only its height is watched here.
    Ref<Engine::SceneObject> efx; ///< Shown on landing.
    float openTime = 1;
    float destroyTime = 1;

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnTriggerStay(Engine::Collider& other) override;
    void Enter(DropBoxState state);
    void ShowEffect(bool shown) const;
    void Release() const;

    DropBoxState _boxState = DropBoxState::Dropping;
    float _stateTime = 0;
};

} // namespace Kestrix
