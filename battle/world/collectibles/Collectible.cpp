/*
 * Lets an item be picked up, by touch or by flying to the player, and gives out its effect.
 * OnEnable begins each life by resetting what a pooled object kept from its last use, and
 * OnDisable ends it by running the trigger callbacks. In between, OnFrame plays the opening jump,
 * then any automatic flight, and removes the item when its time is up. Both motions lead to
 * TryPickIfNear, and TryPick checks the pick, applies it and hands the item back to the pool.
 */
#include "battle/world/collectibles/Collectible.h"

#include "battle/combat/effects/Effect.h"
#include "battle/combat/effects/Effect_DB.h"
#include "battle/core/ai/UnitAI.h"
#include "battle/core/control/GameControl.h"
#include "battle/core/hub/Kex.h"
#include "battle/core/player/UnitPlayer.h"
#include "battle/core/units/UnitTracker.h"
#include "battle/world/PooledEffect.h"
#include "battle/world/audio/AudioManager.h"
#include "engine/graphics/Sprite.h"
#include "engine/media/AudioClip.h"
#include "engine/physics/Physics.h"
#include "engine/ui/text/TextMesh.h"
#include "foundation/pools/ObjectPoolManager.h"

namespace Kestrix {
namespace {

constexpr float LabelScale = 0.15f;
constexpr Vector3 LabelOffset{0, 3, 0};
constexpr float BlinkHiddenTime = 0.15f;
constexpr float BlinkShownTime = 0.35f;
constexpr float JumpSpeed = 10;
constexpr float JumpGravity = 15;
constexpr float LandingHeight = 0.1f;
constexpr float FlightTime = 1.5f;
constexpr float FlightHeight = 2;
constexpr float FlightEasePower = 8;
constexpr float PickReach = 1.5f;
constexpr Vector3 PickEffectOffset{0, 0.1f, 0};
constexpr int MostAreaColliders = 100;

Ref<UnitPlayer> LivingPlayer()
{
    const Ref<UnitPlayer> player = GameControl::GetPlayer();
    return player && !player->IsDead() ? player : nullptr;
}

} // namespace

ENGINE_ENUM(_PickType, ManualPick, AutoPickOnStageEnd, AutoPickInstant, ManualAutoPickOnStageEnd, MonsterTrigger);
ENGINE_ENUM(_CollectType, Self, AOEHostile, AllHostile, Ability);
ENGINE_TYPE(Collectible, Engine::Component);

void Collectible::Describe(Engine::Type<Collectible>& type)
{
    type.Field("ID", &Collectible::ID)
        .Field("icon", &Collectible::icon)
        .Field("collectibleName", &Collectible::collectibleName)
        .Field("desp", &Collectible::desp)
        .Field("namePrefab", &Collectible::namePrefab)
        .Field("nameSn", &Collectible::nameSn)
        .Field("type", &Collectible::type)
        .Field("pickType", &Collectible::pickType)
        .Field("aoeRange", &Collectible::aoeRange)
        .Field("hitType", &Collectible::hitType)
        .Field("destroyType", &Collectible::destroyType)
        .Field("effectID", &Collectible::effectID)
        .Field("triggerRange", &Collectible::triggerRange)
        .Field("triggerTargetType", &Collectible::triggerTargetType)
        .Field("triggerAoeRadius", &Collectible::triggerAoeRadius)
        .Field("abilityID", &Collectible::abilityID)
        .Field("triggerDelay", &Collectible::triggerDelay)
        .Field("bounceShowUp", &Collectible::bounceShowUp)
        .Field("triggerEffectObj", &Collectible::triggerEffectObj)
        .Field("autoDestroyEffectObj", &Collectible::autoDestroyEffectObj)
        .Field("effectObjActiveDuration", &Collectible::effectObjActiveDuration)
        .Field("triggerSFX", &Collectible::triggerSFX)
        .Field("selfDestruct", &Collectible::selfDestruct)
        .Field("selfDestructDuration", &Collectible::selfDestructDuration)
        .Field("blinkBeforeDestroy", &Collectible::blinkBeforeDestroy)
        .Field("blinkDuration", &Collectible::blinkDuration)
        .Field("blinkObj", &Collectible::blinkObj)
        .Method("SetTriggerCallback", &Collectible::SetTriggerCallback)
        .Method("SetName", &Collectible::SetName)
        .Method("GetBlinkObjT", &Collectible::GetBlinkObjT)
        .Holds(&Collectible::nameMesh, &Collectible::triggerCallbackList);
}

void Collectible::SetName(const std::string& name)
{
    if (nameMesh)
        nameMesh->text = name;
}

Ref<Engine::Transform> Collectible::GetBlinkObjT() const
{
    return blinkObj ? &blinkObj->GetTransform() : nullptr;
}

Ref<Collectible> Collectible::SpawnCopy(Vector3 position) const
{
    const Ref<Engine::SceneObject> copy = ObjectPoolManager::Spawn(Ref(&Owner()), position, {});
    return copy ? copy->GetComponent<Collectible>() : nullptr;
}

void Collectible::OnCreate()
{
    if (const Ref<Engine::Collider> collider = GetComponent<Engine::Collider>())
        collider->SetIsTrigger(true);
    Owner().SetLayer(Kex::GetLayerCollectible());
    PooledEffect::Prepare(triggerEffectObj);
    if (namePrefab)
        CreateLabel();
}

void Collectible::CreateLabel()
{
    Engine::Transform& label = Engine::Instantiate(namePrefab)->GetTransform();
    label.SetLocalScale(Vector3::One * LabelScale);
    label.SetParent(GetTransform());
    label.SetLocalPosition(LabelOffset);
    nameMesh = label.GetComponent<Engine::TextMesh>();
}

void Collectible::OnEnable()
{
    lifeTime = 0;
    _canBePicked = false;
    // The last life may have ended in the hidden part of a blink, which would leave blinkObj
    // switched off.
    if (_blinkHidden)
        SetBlinkHidden(false);
    if (selfDestruct && blinkBeforeDestroy && blinkObj)
        StartSequence(Blink());
    Kex::onAutoPickCollectibleE.Add({this, &Collectible::OnAutoPick});
    // Until triggerDelay has passed Accepts refuses every picker, and a flight that arrives too
    // early starts over.
    StartSequence(AllowPickAfterDelay());
    if (bounceShowUp) {
        vertSpeed = JumpSpeed;
        bouncing = true;
    }
}

void Collectible::OnDisable()
{
    isAutoPicking = false;
    Kex::onAutoPickCollectibleE.Remove({this, &Collectible::OnAutoPick});
    // Runs on every disabling, so a callback cannot take the call as proof that the item was
    // picked.
    triggerCallbackList(this);
}

Engine::Sequence Collectible::Blink()
{
    // With a life of 10 seconds and a blinkDuration of 3 the blinking starts at 7. It then repeats
    // every half second, with no end of its own.
    co_await Engine::Seconds(selfDestructDuration - blinkDuration);
    while (true) {
        SetBlinkHidden(true);
        co_await Engine::Seconds(BlinkHiddenTime);
        SetBlinkHidden(false);
        co_await Engine::Seconds(BlinkShownTime);
    }
}

void Collectible::SetBlinkHidden(bool hidden)
{
    _blinkHidden = hidden;
    if (blinkObj)
        blinkObj->SetActive(!hidden);
}

Engine::Sequence Collectible::AllowPickAfterDelay()
{
    co_await Engine::Seconds(triggerDelay);
    _canBePicked = true;
}

void Collectible::OnFrame()
{
    lifeTime += Engine::Time::Delta();
    // The flight waits for the jump, since both write the position and Accepts refuses a pick
    // while bouncing.
    if (bouncing)
        StepJump();
    else
        StepAutoPick();
    if (selfDestruct && lifeTime > selfDestructDuration)
        ObjectPoolManager::Unspawn(Ref(&Owner()));
}

// Moves the item as a throw under gravity: from a speed of 10 upwards, losing 15 a second, it
// peaks after about 0.67 seconds, some 3.3 above its start, and is back at that height after about
// 1.33.
void Collectible::StepJump()
{
    vertSpeed -= Engine::Time::Delta() * JumpGravity;
    const Vector3 position = GetTransform().Position() + Vector3::Up * (Engine::Time::Delta() * vertSpeed);
    GetTransform().SetPosition(position);
    // Landing is measured in world height, not from the start point. Only a falling item can land;
    // otherwise one that starts on the ground would land in its first frame.
    if (vertSpeed >= 0 || position.y > LandingHeight)
        return;
    // Must come before the check below, as Accepts would still refuse the pick. That check serves
    // a player who is already standing beside the item when it lands.
    bouncing = false;
    if (const Ref<UnitPlayer> player = LivingPlayer())
        TryPickIfNear(*player);
}

void Collectible::StepAutoPick()
{
    // Once the game is won every pick type takes off, even those that otherwise wait for a touch.
    // The isAutoPicking test keeps autoPickTick from going back to 0 on each frame.
    if (!isAutoPicking && (pickType == _PickType::AutoPickInstant || GameControl::GetWon()))
        StartFlight();
    // Without a living player the flight halts in place with its clock stopped, and goes on if
    // there is one again.
    const Ref<UnitPlayer> player = isAutoPicking ? LivingPlayer() : nullptr;
    if (!player)
        return;
    autoPickTick += Engine::Time::Delta();
    const float t = std::min(autoPickTick / FlightTime, 1.0f);
    // The eighth power holds the item back and then rushes it: the share is about 0.004 at t 0.5,
    // 0.43 at t 0.9 and 1 at the end. Each step starts from the current position, so the shares
    // build on each other and the aim follows a moving player.
    const Vector3 ground = Vector3::Lerp(GetTransform().Position(), player->Position(), std::pow(t, FlightEasePower));
    // The arc replaces the item's height outright: 0 at both ends and 2 at t 0.5.
    GetTransform().SetPosition(ground.WithY(FlightHeight * std::sin(Engine::Math::Pi * t)));
    TryPickIfNear(*player);
}

void Collectible::OnAutoPick()
{
    if (pickType == _PickType::AutoPickOnStageEnd || pickType == _PickType::ManualAutoPickOnStageEnd)
        StartFlight();
}

void Collectible::StartFlight()
{
    isAutoPicking = true;
    autoPickTick = 0;
}

void Collectible::TryPickIfNear(UnitPlayer& player)
{
    if (Vector3::Distance(player.Position(), GetTransform().Position()) >= PickReach)
        return;
    if (const Ref<Engine::Collider>& collider = player.GetCollider())
        TryPick(*collider);
    // If the pick was refused, the flight begins again from here, so the item hops near the player
    // until it is accepted.
    autoPickTick = 0;
}

// AutoPickOnStageEnd and AutoPickInstant accept a touch only in flight; the other types accept one
// at any time once the delay and the jump are over. MonsterTrigger asks for the monster layer, so
// a collider on the player's layer does not set it off, even at the end of a flight.
bool Collectible::Accepts(const Engine::Collider& other) const
{
    const int pickerLayer = pickType == _PickType::MonsterTrigger ? Kex::GetLayerMonster() : Kex::GetLayerPlayer();
    const bool onlyInFlight = pickType == _PickType::AutoPickOnStageEnd || pickType == _PickType::AutoPickInstant;
    return other.Owner().Layer() == pickerLayer && !bouncing && _canBePicked && (isAutoPicking || !onlyInFlight);
}

void Collectible::TryPick(const Engine::Collider& other)
{
    if (!Accepts(other))
        return;
    // Only the Self type gives an effect here, and a negative effectID means none. An accepted
    // pick of any type still goes on to GameControl, the sound and the visual.
    if (type == _CollectType::Self && effectID >= 0)
        ApplyEffect();
    GameControl::ColletibleCollected(this);
    AudioManager::PlaySound(triggerSFX);
    PooledEffect::Show(triggerEffectObj, GetTransform().Position() + PickEffectOffset, autoDestroyEffectObj,
                       effectObjActiveDuration);
    _canBePicked = false; // One of no pool stays until the frame ends, and may be touched again by then.
    ObjectPoolManager::Unspawn(Ref(&Owner()));
}

void Collectible::ApplyEffect() const
{
    if (triggerRange == EffectTriggerRange::Single) {
        const Ref<UnitPlayer> player = GameControl::GetPlayer();
        // Single reaches the player alone, and only for these two targets; any other target gives
        // nothing.
        if (player && (triggerTargetType == EffectTriggerTarget::Owner_Single ||
                       triggerTargetType == EffectTriggerTarget::Player_Single))
            GiveEffect(*player);
    } else if (triggerRange == EffectTriggerRange::AOE) {
        if (triggerAoeRadius > 0)
            ApplyAreaEffect();
    } else if (triggerRange == EffectTriggerRange::All) {
        const UnitType types = Effect::GetTargetTypes(triggerTargetType);
        // No types means no receivers, so the tracker is not asked at all.
        if (static_cast<int>(types) <= 0)
            return;
        for (const Ref<Unit>& unit : UnitTracker::GetUnitsByType(types)) {
            if (unit)
                GiveEffect(*unit);
        }
    }
}

void Collectible::ApplyAreaEffect() const
{
    // Room for 100 hits at most; count says how many entries are filled, and the loop reads no
    // further.
    std::array<Ref<Engine::Collider>, MostAreaColliders> colliders;
    const int count = Engine::Physics::OverlapSphere(GetTransform().Position(), triggerAoeRadius, colliders,
                                                     Effect::GetTargetLayerMask(triggerTargetType));
    const UnitType types = Effect::GetTargetTypes(triggerTargetType);
    for (const Ref<Engine::Collider>& collider : std::span(colliders).first(count)) {
        // Only a collider whose object carries a UnitAI can receive an area effect. The layer mask
        // narrows the search, and the unit's own type decides in the end.
        const Ref<UnitAI> unit = collider ? collider->GetComponent<UnitAI>() : nullptr;
        if (unit && !unit->IsDead() && unit->IsInsideAnyAread() && IsWithin(unit->unitType, types))
            GiveEffect(*unit);
    }
}

void Collectible::GiveEffect(Unit& receiver) const
{
    // Every receiver gets a clone of its own, made anew on each call.
    receiver.AddEffect(Effect_DB::CloneItem(effectID, GameControl::GetPlayer(), receiver));
}

} // namespace Kestrix
