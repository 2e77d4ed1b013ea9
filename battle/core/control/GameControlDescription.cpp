/*
 * Publishes GameControl to the engine's type system, so that its settings and calls can be found
 * by name. One chain states the creation order, then the fields, the members to hold, and finally
 * the static and instance methods. The game state, the outcome, the expired timer and the respawn
 * point are not published as fields; they are reached through static methods such as IsGamePaused,
 * GetWon, TimesUp and SetRespawnPoint. The quoted names are independent of the C++ ones, so
 * renaming a member does not rename what callers look up.
 */
#include "battle/core/control/GameControl.h"
#include "battle/core/player/UnitPlayer.h"
#include "battle/world/collectibles/Collectible.h"
#include "battle/world/spawning/UnitSpawner.h"
#include "battle/world/triggers/ObjectiveTracker.h"

namespace Kestrix {

ENGINE_TYPE(GameControl, Engine::Component);
// Lists the states in the order of the enum, where Playing is 0, Paused 1 and GameOver 2. A state
// added to the enum must be added here too, or it has no published name.
ENGINE_ENUM(_GameState, Playing, Paused, GameOver);

/// Its creation empties the unit registry, so it must come before every unit. The scripts also hear GameStart first.
constexpr int BeforeUnits = -100;

// Being a member, this function can take the address of private members such as kexLua,
// DamageColor and _countdown. Each entry pairs a string with a member of the class, and the
// compiler checks only the member: a string put beside the wrong field of the same type still
// builds.
void GameControl::Describe(Engine::Type<GameControl>& type)
{
    using Engine::Any;

    // The plain static names look up the registered controller, while those with a leading
    // underscore act on the controller they are called on. OnKexEvent is a template and has no
    // single address, so three lambdas under one name stand in for it, passing on zero, one or two
    // values after the event; a call with more values needs another entry. Of the three held
    // members, kexLua and player are also kept after destruction, but _countdown is not.
    type.Order(BeforeUnits)
        .Field("enableTimer", &GameControl::enableTimer)
        .Field("timerDuration", &GameControl::timerDuration)
        .Field("remainingDuration", &GameControl::remainingDuration)
        .Field("credits", &GameControl::credits)
        .Field("score", &GameControl::score)
        .Field("enableAbility", &GameControl::enableAbility)
        .Field("enableAltFire", &GameControl::enableAltFire)
        .Field("enableContinousFire", &GameControl::enableContinousFire)
        .Field("enableAutoReload", &GameControl::enableAutoReload)
        .Field("friendly", &GameControl::friendly)
        .Field("shootObject", &GameControl::shootObject)
        .Field("collectible", &GameControl::collectible)
        .Field("playerLife", &GameControl::playerLife)
        .Field("startPoint", &GameControl::startPoint)
        .Field("mainMenu", &GameControl::mainMenu)
        .Field("nextScene", &GameControl::nextScene)
        .Field("buffStatusMatrix", &GameControl::buffStatusMatrix)
        .Field("objective", &GameControl::objective, Engine::TemplateOnly)
        .Field("DamageColor", &GameControl::DamageColor, Engine::TemplateOnly)
        .Field("damageColorDuration", &GameControl::damageColorDuration, Engine::TemplateOnly)
        .Holds(&GameControl::kexLua, &GameControl::player, &GameControl::_countdown)
        // A destroyed controller whose registration remains still serves.
        .KeepsWhenDestroyed(&GameControl::kexLua, &GameControl::player)
        .StaticProperty("DamageColorDuration", &DamageColorDuration)
        .StaticMethod("GetInstance", &GetInstance)
        .StaticMethod("GetLua", &GetLua)
        .StaticMethod("IsGamePlaying", &IsGamePlaying)
        .StaticMethod("IsGamePaused", &IsGamePaused)
        .StaticMethod("IsGameOver", &IsGameOver)
        .StaticMethod("PauseGame", &PauseGame)
        .StaticMethod("ResumeGame", &ResumeGame)
        .StaticMethod("GameOver", &GameOver)
        .StaticMethod("InstantGameOver", &InstantGameOver)
        .StaticMethod("GetWon", &GetWon)
        .StaticMethod("RestartGame", &RestartGame)
        .StaticMethod("StageClear", &StageClear)
        .StaticMethod("EnableTimer", &EnableTimer)
        .StaticMethod("TimesUp", &TimesUp)
        .StaticMethod("GetRemainingDuration", &GetRemainingDuration)
        .StaticMethod("GetCredits", &GetCredits)
        .StaticMethod("GainCredits", &GainCredits)
        .StaticMethod("SpendCredits", &SpendCredits)
        .StaticMethod("GetScore", &GetScore)
        .StaticMethod("GainScore", &GainScore)
        .StaticMethod("GetPlayerLife", &GetPlayerLife)
        .StaticMethod("GainLife", &GainLife)
        .StaticMethod("GetPlayer", &GetPlayer)
        .StaticMethod("SetPlayer", &SetPlayer)
        .StaticMethod("SetRespawnPoint", &SetRespawnPoint)
        .StaticMethod("PlayerDie", &PlayerDie)
        .StaticMethod("PlayerRespawn", &PlayerRespawn)
        .StaticMethod("PlayerDestroyed", &PlayerDestroyed)
        .StaticMethod("GetUnitInstanceID", &GetUnitInstanceID)
        .StaticMethod("EnableAbility", &EnableAbility)
        .StaticMethod("EnableAltFire", &EnableAltFire)
        .StaticMethod("EnableContinousFire", &EnableContinousFire)
        .StaticMethod("EnableAutoReload", &EnableAutoReload)
        .StaticMethod("SOHitFriendly", &SOHitFriendly)
        .StaticMethod("SOHitShootObject", &SOHitShootObject)
        .StaticMethod("SOHitCollectible", &SOHitCollectible)
        .StaticMethod("GetDamageColor", &GetDamageColor)
        .StaticMethod("UnitDestroyed", &UnitDestroyed)
        .StaticMethod("UnitSpawnerCleared", &UnitSpawnerCleared)
        .StaticMethod("ColletibleCollected", &ColletibleCollected)
        .StaticMethod("LoadScene", &LoadScene)
        .StaticMethod("LoadMainMenu", &LoadMainMenu)
        .StaticMethod("LoadNextScene", &LoadNextScene)
        .StaticMethod("RestartScene", &RestartScene)
        .StaticMethod("OnKexEvent", [](KexLuaEvent evt) { OnKexEvent(evt); })
        .StaticMethod("OnKexEvent", [](KexLuaEvent evt, Any p1) { OnKexEvent(evt, p1); })
        .StaticMethod("OnKexEvent", [](KexLuaEvent evt, Any p1, Any p2) { OnKexEvent(evt, p1, p2); })
        .Method("_UnitSpawnerCleared", &GameControl::_UnitSpawnerCleared)
        .Method("_UnitDestroyed", &GameControl::_UnitDestroyed)
        .Method("_PlayerDie", &GameControl::_PlayerDie)
        .Method("_PlayerDestroyed", &GameControl::_PlayerDestroyed)
        .Method("_PlayerRespawn", &GameControl::_PlayerRespawn)
        .Method("_StageClear", &GameControl::_StageClear)
        .Method("_GameOver", &GameControl::_GameOver);
}

} // namespace Kestrix
