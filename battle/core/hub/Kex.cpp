/*
 * Serves as the battle's hub: shared constants, events that any system can raise or listen to, and
 * the rules for who is friend, enemy or resistant to a status. One visitor, ForEachEvent, lists
 * the events, and both the reset and the type description go through it. The raisers defined here
 * tell the native listeners first and then pass the news to the scripts through GameControl, which
 * drops it when no battle is running.
 */
#include "battle/core/hub/Kex.h"

#include "battle/combat/abilities/Ability.h"
#include "battle/combat/effects/Effect.h"
#include "battle/combat/shots/ShootObjectBase.h"
#include "battle/combat/weapons/ChargeAttack.h"
#include "battle/combat/weapons/Weapon.h"
#include "battle/core/control/GameControl.h"
#include "battle/core/units/Unit.h"
#include "engine/physics/Collider.h"

#include <cstdio>

namespace Kestrix {

ENGINE_TYPE(Kex);

// Zero or empty until SetConstants fills them. They are ordinary variables rather than constants,
// so a reset has to write them again.
int Kex::FindTargetInterval;
int Kex::BlockLayerMask;
List<int> Kex::UnitLayers;
int Kex::BuildingMask;
UnitType Kex::UT_PlayerAlly;
UnitType Kex::UT_Monster;
UnitType Kex::UT_Pet;
UnitType Kex::UT_Neutral;
float Kex::LowHitPointPercentage;
float Kex::NoHurtCD;

namespace {

/// Calls `visit(field name, event, raiser name, raiser[, the raiser's defaults])` for every event.
template <class Visitor>
void ForEachEvent(Visitor visit)
{
    // An event missing from this list is neither published nor emptied on reset. The two strings
    // are the names under which the event and its raiser are published.
    visit("onGameMessageE", Kex::onGameMessageE, "OnGameMessage", &Kex::OnGameMessage);
    visit("onGamePauseE", Kex::onGamePauseE, "GamePause", &Kex::GamePause);
    visit("onGameOverE", Kex::onGameOverE, "GameOver", &Kex::GameOver);
    visit("onAutoPickCollectibleE", Kex::onAutoPickCollectibleE, "AutoPickCollectible", &Kex::AutoPickCollectible);
    visit("onGameRestartE", Kex::onGameRestartE, "GameRestart", &Kex::GameRestart);
    visit("onObjectiveCompletedE", Kex::onObjectiveCompletedE, "ObjectiveCompleted", &Kex::ObjectiveCompleted);
    visit("onTimeWarningE", Kex::onTimeWarningE, "TimeWarning", &Kex::TimeWarning);
    visit("onTimeUpE", Kex::onTimeUpE, "TimeUp", &Kex::TimeUp);
    visit("onNewUnitE", Kex::onNewUnitE, "NewUnit", &Kex::NewUnit);
    visit("onDestroyUnitE", Kex::onDestroyUnitE, "DestroyUnit", &Kex::DestroyUnit);
    visit("onGainEffectE", Kex::onGainEffectE, "GainEffect", &Kex::GainEffect);
    visit("onResetAllEffectE", Kex::onResetAllEffectE, "ResetAllEffect", &Kex::ResetAllEffect);
    visit("onPlayerDamagedE", Kex::onPlayerDamagedE, "PlayerDamaged", &Kex::PlayerDamaged);
    visit("onPlayerDestroyedE", Kex::onPlayerDestroyedE, "PlayerDestroyed", &Kex::PlayerDestroyed);
    visit("onPlayerRespawnedE", Kex::onPlayerRespawnedE, "PlayerRespawned", &Kex::PlayerRespawned);
    visit("onReloadingE", Kex::onReloadingE, "Reloading", &Kex::Reloading);
    visit("onSwitchWeaponE", Kex::onSwitchWeaponE, "SwitchWeapon", &Kex::SwitchWeapon);
    visit("onSwitchAbilityE", Kex::onSwitchAbilityE, "SwitchAbility", &Kex::SwitchAbility);
    // The default stands for the last argument, so a caller by name may leave it out and -1 is
    // passed.
    visit("onNewAbilityE", Kex::onNewAbilityE, "NewAbility", &Kex::NewAbility, Engine::Defaults(-1));
    visit("onNewWeaponE", Kex::onNewWeaponE, "NewWeapon", &Kex::NewWeapon, Engine::Defaults(-1));
    visit("onFireFailE", Kex::onFireFailE, "FireFail", &Kex::FireFail);
    visit("onFireAltFailE", Kex::onFireAltFailE, "FireAltFail", &Kex::FireAltFail);
    visit("onAbilityActivationFailE", Kex::onAbilityActivationFailE, "AbilityActivationFailFail",
          &Kex::AbilityActivationFailFail);
    visit("onPerkCurrencyE", Kex::onPerkCurrencyE, "OnPerkCurrency", &Kex::OnPerkCurrency);
    visit("onCameraShakeE", Kex::onCameraShakeE, "CameraShake", &Kex::CameraShake);
    visit("onSplitSOHitMonsterE", Kex::onSplitSOHitMonsterE, "SplitSOHitMonster", &Kex::SplitSOHitMonster);
    visit("onSkillInitedE", Kex::onSkillInitedE, "SkillInited", &Kex::SkillInited);
    visit("onPlayerStartMoveE", Kex::onPlayerStartMoveE, "PlayerStartMove", &Kex::PlayerStartMove);
    visit("onPlayerStopMoveE", Kex::onPlayerStopMoveE, "PlayerStopMove", &Kex::PlayerStopMove);
    visit("onShootTargetChangedE", Kex::onShootTargetChangedE, "ShootTargetChanged", &Kex::ShootTargetChanged);
    visit("onGainAmmoAllE", Kex::onGainAmmoAllE, "GainAmmoAll", &Kex::GainAmmoAll);
    visit("onUpdatePlayerEffectE", Kex::onUpdatePlayerEffectE, "UpdatePlayerEffect", &Kex::UpdatePlayerEffect);
    visit("onOutOfAmmoE", Kex::onOutOfAmmoE, "OutOfAmmo", &Kex::OutOfAmmo);
    visit("onBeenAimedE", Kex::onBeenAimedE, "BeenAimed", &Kex::BeenAimed);
    visit("onChargeStartE", Kex::onChargeStartE, "ChargeStart", &Kex::ChargeStart);
    visit("onChargeFinishedE", Kex::onChargeFinishedE, "ChargeFinished", &Kex::ChargeFinished);
    visit("onChargeFiredE", Kex::onChargeFiredE, "ChargeFired", &Kex::ChargeFired);
}

void SetConstants()
{
    using enum UnitType;
    using Engine::Layers::Mask;

    Kex::FindTargetInterval = 15;
    // A mask has one bit per layer, so terrain on layer 8 and breakables on layer 9 would give 256
    // | 512 = 768.
    Kex::BlockLayerMask = Mask(Kex::GetLayerTerrain()) | Mask(Kex::GetLayerBreakable());
    Kex::UnitLayers = {Kex::GetLayerPlayer(), Kex::GetLayerMonster(), Kex::GetLayerPet()};
    Kex::BuildingMask = Mask(Kex::GetLayerTerrain());
    // The UT_ values are sets of unit types joined bit by bit; one unit type is tested against a
    // whole set at once.
    Kex::UT_PlayerAlly = Home | Player | Ally | Barrier | Hostage;
    Kex::UT_Monster = Normal | Elite | Boss;
    Kex::UT_Pet = Pet;
    Kex::UT_Neutral = Neutral;
    Kex::LowHitPointPercentage = 0.25f;
    Kex::NoHurtCD = 10;
}

// Runs SetConstants while the program starts. It has to stay below the definitions of the statics:
// those in one source file are initialised from top to bottom, and UnitLayers must be constructed
// before it is assigned.
[[maybe_unused]] const bool constantsSet = (SetConstants(), true);

const Engine::ResetHook reset([] {
    SetConstants();
    // The events differ in their argument types, so they are cleared through their common base.
    // The trailing pack swallows the raiser's name, the raiser and any defaults.
    ForEachEvent([](const char*, Engine::EventBase& event, const auto&...) { event.Clear(); });
});

bool IsOnPlayerSide(int layer)
{
    return layer == Kex::GetLayerPlayer() || layer == Kex::GetLayerPet() || layer == Kex::GetLayerAlly();
}

} // namespace

void Kex::Describe(Engine::Type<Kex>& type)
{
    using Engine::Any;
    using Name = std::string_view;

    // The event is taken as auto& here, not as its base, so that the field is published with its
    // full type.
    ForEachEvent([&](const char* field, auto& event, const char* name, auto raiser, const auto&... defaults) {
        type.StaticField(field, &event).StaticMethod(name, raiser, defaults...);
    });
    // CallLuaFunction is a template, so it is published as one lambda for each count from zero to
    // three arguments.
    type.Constructor<>()
        .StaticField("FindTargetInterval", &FindTargetInterval)
        .StaticField("BlockLayerMask", &BlockLayerMask)
        .StaticField("UnitLayers", &UnitLayers)
        .StaticField("BuildingMask", &BuildingMask)
        .StaticField("UT_PlayerAlly", &UT_PlayerAlly)
        .StaticField("UT_Monster", &UT_Monster)
        .StaticField("UT_Pet", &UT_Pet)
        .StaticField("UT_Neutral", &UT_Neutral)
        .StaticField("LowHitPointPercentage", &LowHitPointPercentage)
        .StaticField("NoHurtCD", &NoHurtCD)
        .StaticMethod("GetLayerPlayer", &GetLayerPlayer)
        .StaticMethod("GetLayerMonster", &GetLayerMonster)
        .StaticMethod("GetLayerShootObject", &GetLayerShootObject)
        .StaticMethod("GetLayerCollectible", &GetLayerCollectible)
        .StaticMethod("GetLayerTrigger", &GetLayerTrigger)
        .StaticMethod("GetLayerTerrain", &GetLayerTerrain)
        .StaticMethod("GetLayerTrap", &GetLayerTrap)
        .StaticMethod("GetLayerPet", &GetLayerPet)
        .StaticMethod("GetLayerSingleSideWall", &GetLayerSingleSideWall)
        .StaticMethod("GetLayerBreakable", &GetLayerBreakable)
        .StaticMethod("GetLayerAlly", &GetLayerAlly)
        .StaticMethod("GetLayerStage", &GetLayerStage)
        .StaticMethod("IsFriend", &IsFriend)
        .StaticMethod("IsInvincibleLayer", &IsInvincibleLayer)
        .StaticMethod("CombineUnitType", &CombineUnitType)
        .StaticMethod("IsMonster", &IsMonster)
        .StaticMethod("IsPlayerAlly", &IsPlayerAlly)
        .StaticMethod("IsEnemy", &IsEnemy)
        .StaticMethod("IsBuffStatusRepelled", &IsBuffStatusRepelled)
        .StaticMethod("DistanceToUnitBound", &DistanceToUnitBound)
        .StaticMethod("GetDamageColor", &GetDamageColor)
        .StaticMethod("IsNull", &IsNull)
        .StaticMethod("CallLuaFunction", [](Name name) { return CallLuaFunction<Any>(name); })
        .StaticMethod("CallLuaFunction", [](Name name, Any a) { return CallLuaFunction<Any>(name, a); })
        .StaticMethod("CallLuaFunction", [](Name name, Any a, Any b) { return CallLuaFunction<Any>(name, a, b); })
        .StaticMethod("CallLuaFunction",
                      [](Name name, Any a, Any b, Any c) { return CallLuaFunction<Any>(name, a, b, c); });
}

void Kex::DestroyUnit(Ref<Unit> unit)
{
    // The unit is not moved into the event, because the scripts are given it next.
    onDestroyUnitE(unit);
    GameControl::OnKexEvent(KexLuaEvent::UnitDestroyed, unit);
}

void Kex::PlayerDamaged(float dmg)
{
    onPlayerDamagedE(dmg);
    // The scripts learn only that the player was hurt; the amount goes to the native listeners
    // alone.
    GameControl::OnKexEvent(KexLuaEvent::PlayerDamaged);
}

void Kex::SwitchWeapon(Ref<Weapon> weapon)
{
    onSwitchWeaponE(weapon);
    GameControl::OnKexEvent(KexLuaEvent::SwitchWeapon, weapon);
}

void Kex::PlayerStartMove()
{
    onPlayerStartMoveE();
    GameControl::OnKexEvent(KexLuaEvent::PlayerStartMove);
}

void Kex::PlayerStopMove()
{
    onPlayerStopMoveE();
    GameControl::OnKexEvent(KexLuaEvent::PlayerStopMove);
}

void Kex::GainAmmoAll()
{
    onGainAmmoAllE();
    GameControl::OnKexEvent(KexLuaEvent::GainAmmoAll);
}

void Kex::OutOfAmmo()
{
    onOutOfAmmoE();
    GameControl::OnKexEvent(KexLuaEvent::OutOfAmmo);
}

bool Kex::IsFriend(int soLayer, int colLayer)
{
    // Two monsters share a layer and are friends; a player's shot and a pet are friends through
    // the player's side; a player's shot and a monster are not.
    return soLayer == colLayer || (IsOnPlayerSide(soLayer) && IsOnPlayerSide(colLayer));
}

bool Kex::IsInvincibleLayer(int layer)
{
    return layer == GetLayerPet() || layer == GetLayerTerrain();
}

bool Kex::IsEnemy(UnitType uType1, UnitType uType2)
{
    // Gives the same answer with the two types swapped. A type that is neither a monster nor a
    // player ally is nobody's enemy.
    return (IsMonster(uType1) && IsPlayerAlly(uType2)) || (IsPlayerAlly(uType1) && IsMonster(uType2));
}

bool Kex::IsBuffStatusRepelled(BuffStatus existStatus, BuffStatus newStatus)
{
    const Ref<GameControl> control = GameControl::GetInstance();
    // The matrix belongs to the controller, so without one no status is repelled.
    if (!control)
        return false;
    for (int row = 0; row < control->buffStatusMatrix.Count(); ++row) {
        // An OR on purpose: no unit ever holds a status, so with an AND nothing would be repelled.
        const bool examined = (static_cast<int>(existStatus) | static_cast<int>(1u << (row % 32))) > 0;
        // The row must contain every bit of the new status: a row of 0110 repels 0010 but not
        // 1010. A status without bits matches the first row examined.
        if (examined && (control->buffStatusMatrix[row] & newStatus) == newStatus)
            return true;
    }
    return false;
}

float Kex::DistanceToUnitBound(Vector3 pos, const Unit& thisUnit)
{
    const Ref<Engine::Collider>& collider = thisUnit.GetCollider();
    // Measures to the nearest point of the collider's bounds, so a large unit counts as near once
    // its edge is. A unit without a collider is measured to its position.
    return Vector3::Distance(pos, collider ? collider->WorldBounds().ClosestPoint(pos) : thisUnit.Position());
}

Color Kex::GetDamageColor(int damageType)
{
    return GameControl::GetDamageColor(damageType);
}

bool Kex::IsNull(const Engine::Any& obj)
{
    // Lets a caller by name ask whether a value is nil.
    return obj.IsNil();
}

void Kex::ReportFailedCall(std::string_view funcName, const std::exception& failure)
{
    // Only prints the function's name and the failure's text to standard output; nothing is thrown
    // on from here.
    std::puts(Engine::Strings::Format("Error In Call LuaFunction [{0}]\n {1}", funcName, failure.what()).c_str());
}

} // namespace Kestrix
