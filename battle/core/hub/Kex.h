/*
 * Static meeting point of the battle: its events, the settings and unit types that its parts
 * share, and a bridge to script functions. Code that has news calls a raiser, which passes its
 * arguments on to the matching event and so to that event's listeners; seven of the raisers tell
 * the scripts as well. Traffic the other way, where C++ needs an answer from a script rule, goes
 * through CallLuaFunction. All of it is static, so one set of listeners and settings serves the
 * whole process, and a changed value is seen by every later reader.
 */
#pragma once

#include "battle/core/control/KexLua.h"
#include "battle/core/units/UnitTypes.h"

namespace Kestrix {

// Declared by name alone, because the events and raisers pass these classes through Ref and touch
// no member. Code that uses a member needs the full header of that class.
class Ability;
class ChargeAttack;
class Effect;
class ShootObjectBase;
class Unit;
class Weapon;

/// Where the battle's components and the scripts meet: events, shared constants and calls of the scripts' rules.
class Kex {
public:
    static void Describe(Engine::Type<Kex>& type);

    // A script may change these, for the rest of the process.

    static int FindTargetInterval; ///< Frames between two target searches of an AI unit.
    static int BlockLayerMask;     ///< What hides a target from an ally.
    static List<int> UnitLayers;
    static int BuildingMask; ///< What a shot bounces off.
    // The unit types are sets of flags: CombineUnitType joins them with a bitwise or, and
    // IsMonster and IsPlayerAlly test against them. They are plain variables, so a new value
    // changes the answers of those tests from the next call on.
    static UnitType UT_PlayerAlly;
    static UnitType UT_Monster;
    static UnitType UT_Pet;
    static UnitType UT_Neutral;
    static float LowHitPointPercentage; ///< A fraction, despite its name.
    static float NoHurtCD;              ///< Seconds without a loss after which a unit counts as unhurt.

    // Being inline, each event has a single instance shared by all files that include this header.
    // The template arguments are what a listener receives, in that order. The events are public so
    // that others can subscribe; to announce something, prefer the raiser below, since for some
    // events it does more than call the listeners.
    static inline Engine::Event<const std::string&> onGameMessageE;
    static inline Engine::Event<bool> onGamePauseE;
    static inline Engine::Event<bool> onGameOverE;
    static inline Engine::Event<> onAutoPickCollectibleE;
    static inline Engine::Event<> onGameRestartE;
    static inline Engine::Event<> onObjectiveCompletedE;
    static inline Engine::Event<> onTimeWarningE;
    static inline Engine::Event<> onTimeUpE;
    static inline Engine::Event<Ref<Unit>> onNewUnitE;
    // DestroyUnit is the way to raise this one. Calling the event directly would reach the C++
    // listeners and leave the scripts uninformed.
    static inline Engine::Event<Ref<Unit>> onDestroyUnitE;
    static inline Engine::Event<Ref<Effect>> onGainEffectE;
    static inline Engine::Event<> onResetAllEffectE;
    static inline Engine::Event<float> onPlayerDamagedE;
    static inline Engine::Event<> onPlayerDestroyedE;
    static inline Engine::Event<> onPlayerRespawnedE;
    static inline Engine::Event<> onReloadingE;
    static inline Engine::Event<Ref<Weapon>> onSwitchWeaponE;
    static inline Engine::Event<Ref<Ability>> onSwitchAbilityE;
    // The number is the replaceIndex given to NewAbility, and -1 when the caller gave none. A
    // listener must check for -1 before it uses the number as an index; onNewWeaponE follows the
    // same rule.
    static inline Engine::Event<Ref<Ability>, int> onNewAbilityE;
    static inline Engine::Event<Ref<Weapon>, int> onNewWeaponE;
    static inline Engine::Event<const std::string&> onFireFailE;
    static inline Engine::Event<const std::string&> onFireAltFailE;
    static inline Engine::Event<const std::string&> onAbilityActivationFailE;
    static inline Engine::Event<int> onPerkCurrencyE;
    static inline Engine::Event<float> onCameraShakeE;
    static inline Engine::Event<Ref<ShootObjectBase>, Ref<Engine::Collider>> onSplitSOHitMonsterE;
    static inline Engine::Event<> onSkillInitedE;
    static inline Engine::Event<> onPlayerStartMoveE;
    static inline Engine::Event<> onPlayerStopMoveE;
    // Start position first, then target position. Both are Vector3, so swapping them compiles
    // without a warning.
    static inline Engine::Event<Vector3, Vector3, Ref<Engine::Transform>> onShootTargetChangedE;
    static inline Engine::Event<> onGainAmmoAllE;
    static inline Engine::Event<> onUpdatePlayerEffectE;
    static inline Engine::Event<> onOutOfAmmoE;
    static inline Engine::Event<Ref<Unit>> onBeenAimedE;
    static inline Engine::Event<Ref<ChargeAttack>> onChargeStartE;
    static inline Engine::Event<Ref<ChargeAttack>> onChargeFinishedE;
    static inline Engine::Event<Ref<ChargeAttack>> onChargeFiredE;

    static void OnGameMessage(const std::string& msg) { onGameMessageE(msg); }
    static void GamePause(bool isPause) { onGamePauseE(isPause); }
    static void GameOver(bool won) { onGameOverE(won); }
    static void AutoPickCollectible() { onAutoPickCollectibleE(); }
    static void GameRestart() { onGameRestartE(); }
    static void ObjectiveCompleted() { onObjectiveCompletedE(); }
    static void TimeWarning() { onTimeWarningE(); }
    static void TimeUp() { onTimeUpE(); }
    static void NewUnit(Ref<Unit> unit) { onNewUnitE(unit); }
    static void GainEffect(Ref<Effect> effect) { onGainEffectE(effect); }
    static void ResetAllEffect() { onResetAllEffectE(); }
    static void PlayerDestroyed() { onPlayerDestroyedE(); }
    static void PlayerRespawned() { onPlayerRespawnedE(); }
    static void Reloading() { onReloadingE(); }
    static void SwitchAbility(Ref<Ability> ability) { onSwitchAbilityE(ability); }
    static void NewAbility(Ref<Ability> ability, int replaceIndex = -1) { onNewAbilityE(ability, replaceIndex); }
    static void NewWeapon(Ref<Weapon> weapon, int replaceIndex = -1) { onNewWeaponE(weapon, replaceIndex); }
    static void FireFail(const std::string& msg) { onFireFailE(msg); }
    static void FireAltFail(const std::string& msg) { onFireAltFailE(msg); }
    static void AbilityActivationFailFail(const std::string& msg) { onAbilityActivationFailE(msg); }
    static void OnPerkCurrency(int value) { onPerkCurrencyE(value); }
    static void CameraShake(float mag) { onCameraShakeE(mag); }
    static void SplitSOHitMonster(Ref<ShootObjectBase> so, Ref<Engine::Collider> hitCol)
    {
        onSplitSOHitMonsterE(so, hitCol);
    }
    static void SkillInited() { onSkillInitedE(); }
    static void ShootTargetChanged(Vector3 fromPos, Vector3 targetPos, Ref<Engine::Transform> target)
    {
        onShootTargetChangedE(fromPos, targetPos, target);
    }
    static void UpdatePlayerEffect() { onUpdatePlayerEffectE(); }
    static void BeenAimed(Ref<Unit> uni) { onBeenAimedE(uni); }
    static void ChargeStart(Ref<ChargeAttack> ca) { onChargeStartE(ca); }
    static void ChargeFinished(Ref<ChargeAttack> ca) { onChargeFinishedE(ca); }
    static void ChargeFired(Ref<ChargeAttack> ca) { onChargeFiredE(ca); }

    // These raisers also send a battle event to the scripts, after the listeners.

    static void DestroyUnit(Ref<Unit> unit);
    static void PlayerDamaged(float dmg);
    static void SwitchWeapon(Ref<Weapon> weapon);
    static void PlayerStartMove();
    static void PlayerStopMove();
    static void GainAmmoAll();
    static void OutOfAmmo();

    // These are layer numbers, not masks. To test one against a bit mask, shift it first: layer 8
    // is 1 << 8, or 256, while a bare 8 would pick out layer 3. Number 16 has no getter here.
    static constexpr int GetLayerPlayer() { return 8; }
    static constexpr int GetLayerMonster() { return 9; }
    static constexpr int GetLayerShootObject() { return 10; }
    static constexpr int GetLayerCollectible() { return 11; }
    static constexpr int GetLayerTrigger() { return 12; }
    static constexpr int GetLayerTerrain() { return 13; }
    static constexpr int GetLayerTrap() { return 14; }
    static constexpr int GetLayerPet() { return 15; }
    static constexpr int GetLayerSingleSideWall() { return 17; }
    static constexpr int GetLayerBreakable() { return 18; }
    static constexpr int GetLayerAlly() { return 19; }
    static constexpr int GetLayerStage() { return 20; }

    /// Equal layers, or both on the player's side.
    static bool IsFriend(int soLayer, int colLayer);
    static bool IsInvincibleLayer(int layer);
    // A bitwise or, so the order of the two doesn't matter and combining a type with itself
    // changes nothing.
    static UnitType CombineUnitType(UnitType ut1, UnitType ut2) { return ut1 | ut2; }
    // The type in question goes first and the group second, here and in IsPlayerAlly.
    static bool IsMonster(UnitType uType) { return IsWithin(uType, UT_Monster); }
    static bool IsPlayerAlly(UnitType uType) { return IsWithin(uType, UT_PlayerAlly); }
    static bool IsEnemy(UnitType uType1, UnitType uType2);
    /// Whether some row of the controller's matrix holds all of `newStatus`.
    static bool IsBuffStatusRepelled(BuffStatus existStatus, BuffStatus newStatus);
    /// To the unit's collider bounds, or to its position when it has no collider.
    static float DistanceToUnitBound(Vector3 pos, const Unit& thisUnit);
    static Color GetDamageColor(int damageType);
    /// False for a destroyed object.
    static bool IsNull(const Engine::Any& obj);

    /// Looks the function up at every call. A failure is written to standard output and thrown on.
    template <class Result = void, class... Arguments>
    static Result CallLuaFunction(std::string_view funcName, Arguments&&... arguments)
    {
        // The lookup and the call both sit inside the try, so a missing function that throws and
        // an error raised within the script are reported alike. Exceptions not derived from
        // std::exception pass through without a report.
        try {
            // Result stands first among the template parameters so that a caller can name it and
            // leave the rest to deduction: CallLuaFunction<float>("f", 1, 2) deduces two int
            // arguments. Without a named Result it is void and the caller gets nothing back.
            return KexLua::GetLuaFunction(funcName).Call<Result>(std::forward<Arguments>(arguments)...);
        } catch (const std::exception& failure) {
            ReportFailedCall(funcName, failure);
            // A bare throw passes on the same exception object. Writing "throw failure" would copy
            // it as a plain std::exception and lose its real type and message.
            throw;
        }
    }

private:
    // Kept out of the template, so the reporting code exists once rather than in each
    // instantiation.
    static void ReportFailedCall(std::string_view funcName, const std::exception& failure);
};

} // namespace Kestrix
