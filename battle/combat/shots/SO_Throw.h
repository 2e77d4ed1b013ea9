#pragma once

#include "battle/combat/shots/ShootObjectBase.h"

namespace Kestrix {

enum class SO_ThrowGravityType { Ignore, KeepHorzUniformSpeed, StaticGravity };

/// A grenade: it arcs to a point on the ground. Landing, a contact or running out of time arms its explosion.
class SO_Throw : public ShootObjectBase {
public:
    static void Describe(Engine::Type<SO_Throw>& type);

    SO_Throw() { type = _SOType::Throw; }

    void Preload(ResModuleUtility& utility) override;
    void Init() override;
    void Shoot(ShootObjectInfo& soInfo) override;
    void SetEffectRadius(float radius) { effectRadius = radius; }

    float range = 10; ///< How far ahead it is thrown when there is no target.
    SO_ThrowGravityType gravityType = SO_ThrowGravityType::KeepHorzUniformSpeed;
    bool keepRotation = false;
    float staticGravity = 9.8f;
    float minRange = 5; ///< The two limits bound the flight time; it lands on the real target all the same.
    float maxRange = 30;
    float topHeight = 3;
    float randTopOffsetMin = 0;
    float randTopOffsetMax = 0;
    float startHeight = 1.5f;
    bool onlyBoomOnGround = false;
    bool dontAutoBoomOnGround = false;
    Ref<Engine::SceneObject> groundSpawn; ///< Spawned at each arming.
    Vector3 gSpawn_groundOffset;
    float delayExploseTime = 1;
    float exploseRadius = 5;
    float effectRadius = 0; ///< Added to `exploseRadius`.

    Vector3 targetPosition;
    Vector3 horzDir;
    float horzSpeed = 0;
    float vertSpeed = 0;
    float _g = 0;
    bool isFired = false;
    bool isHitGround = false;

private:
    void OnFrame() override;
    void OnDisable() override;
    void Contact(Ref<Engine::Collider> col) override;
    void ResetForReuse() override;

    Vector3 ChooseTarget(const ShootObjectInfo& soInfo) const;
    // Both set the speeds and the gravity, and answer the flight time.
    float PlanAtOwnSpeed(float apex);
    float PlanUnderStaticGravity(float apex);
    void ShowWarning(float duration);
    void Move();
    void Land();
    void DelayExplose(float activeDuration);
    Engine::Sequence ExplodeAfter(float seconds);
    void SpawnOnGround();
    void Boom();

    float _templateEffectRadius = 0;
    bool _timedOut = false;
};

} // namespace Kestrix
