#pragma once

#include "battle/combat/effects/EffectEnums.h"
#include "engine/Engine.h"

namespace Engine {
class AudioClip;
class Sprite;
class TextMesh;
} // namespace Engine

namespace Kestrix {

class Unit;
class UnitPlayer;

enum class _PickType { ManualPick, AutoPickOnStageEnd, AutoPickInstant, ManualAutoPickOnStageEnd, MonsterTrigger };

/// Only Self does anything here; the others are for the scripts.
enum class _CollectType { Self, AOEHostile, AllHostile, Ability };

/// A pooled pickup. Each enable starts a life, which ends when it is picked or expires.
class Collectible : public Engine::Component {
public:
    using TriggerCallback = Engine::Callback<void(Ref<Collectible>)>;

    static void Describe(Engine::Type<Collectible>& type);

    /// Called each time it is disabled, in this life and all later ones.
    void SetTriggerCallback(const TriggerCallback& callback) { triggerCallbackList.Add(callback); }
    /// Nothing without a label.
    void SetName(const std::string& name);
    Ref<Engine::Transform> GetBlinkObjT() const;
    /// For a template: an unrotated instance from its pool.
    Ref<Collectible> SpawnCopy(Vector3 position) const;

    int ID = -1;
    Ref<Engine::Sprite> icon;
    std::string collectibleName = "Collectible";
    std::string desp;
    Ref<Engine::SceneObject> namePrefab;
    int nameSn = 0;
    _CollectType type = _CollectType::Self;
    _PickType pickType = _PickType::ManualPick;
    float aoeRange = 0; ///< This, the next two and abilityID are for the scripts only.
    int hitType = -1;
    int destroyType = 0;
    int effectID = -1;
    EffectTriggerRange triggerRange = EffectTriggerRange::Single;
    EffectTriggerTarget triggerTargetType = EffectTriggerTarget::Owner_Single;
    float triggerAoeRadius = 0;
    int abilityID = 0;
    float triggerDelay = 0.1f; ///< Seconds before it can be picked.
    bool bounceShowUp = false;
    Ref<Engine::SceneObject> triggerEffectObj;
    bool autoDestroyEffectObj = true;
    float effectObjActiveDuration = 2;
    Ref<Engine::AudioClip> triggerSFX;
    bool selfDestruct = false;
    float selfDestructDuration = 5;
    bool blinkBeforeDestroy = false;
    float blinkDuration = 0;
    Ref<Engine::SceneObject> blinkObj;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;
    void OnTriggerEnter(Engine::Collider& other) override { TryPick(other); }
    void OnDisable() override;

    void CreateLabel();
    Engine::Sequence Blink();
    void SetBlinkHidden(bool hidden);
    Engine::Sequence AllowPickAfterDelay();
    void StepJump();
    void StepAutoPick();
    void OnAutoPick();
    void StartFlight();
    void TryPickIfNear(UnitPlayer& player);
    bool Accepts(const Engine::Collider& other) const;
    void TryPick(const Engine::Collider& other);
    void ApplyEffect() const;
    void ApplyAreaEffect() const;
    void GiveEffect(Unit& receiver) const;

    Ref<Engine::TextMesh> nameMesh;
    bool _canBePicked = false;
    bool bouncing = false;
    float vertSpeed = 0;
    float lifeTime = 0;
    bool isAutoPicking = false;
    float autoPickTick = 0;
    bool _blinkHidden = false;
    Engine::Event<Ref<Collectible>> triggerCallbackList;
};

} // namespace Kestrix
