/*
 * Runs a battle's life cycle. Creation makes the script bridge, sets which layers shots hit and
 * empties the registries; start begins the countdown and tells the scripts; destruction disposes
 * the bridge and empties the registries again. The static calls work on the one registered
 * controller and either answer a fallback or throw when there is none. Delayed steps are
 * sequences, and the flags gameOver and respawning keep a second one from starting beside the
 * first.
 */
#include "battle/core/control/GameControl.h"

#include "battle/combat/shots/SOBounceManager.h"
#include "battle/core/hub/Kex.h"
#include "battle/core/player/UnitPlayer.h"
#include "battle/core/units/UnitTracker.h"
#include "battle/world/spawning/UnitSpawnerTracker.h"
#include "engine/device/Input.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scenes.h"
#include "foundation/lua/LuaManager.h"

namespace Kestrix {

namespace {

// Game seconds.
constexpr float WonDelay = 1;
constexpr float LostDelay = 2;
constexpr float AutoPickDelay = 0.1f;
constexpr float RespawnDelay = 0.5f;

void LetShotsHit(int layer, bool hit)
{
    // The engine call takes whether to ignore the pair, hence the negation.
    Engine::Physics::IgnoreLayerCollision(Kex::GetLayerShootObject(), layer, !hit);
}

void ToggleUiCameras()
{
    for (const Ref<Engine::Camera>& camera : Engine::SceneObject::FindAll<Engine::Camera>())
        if (camera->Name() == "UICamera")
            camera->SetEnabled(!camera->Enabled());
}

} // namespace

const Engine::ResetHook GameControl::reset([] { instance = nullptr; });

GameControl& GameControl::Registered()
{
    // Tests for a registration, not for a live object: a destroyed controller that is still
    // registered passes and goes on serving the callers.
    if (instance.IsNull())
        throw std::logic_error("there is no battle: no GameControl has been created");
    return *instance;
}

void GameControl::OnCreate()
{
    instance = this;
    kexLua = New<KexLua>();
    // Without the app's Lua manager the bridge runs its own Lua state, which then needs this
    // object as its looper.
    if (const Ref<Engine::LuaState> lua = kexLua->GetLuaState(); lua && !LuaManager::instance)
        lua->AddLooper(Owner());
    player = Engine::SceneObject::FindFirst<UnitPlayer>();

    // Reads the switches once: changing shootObject or collectible later does not alter the
    // collisions from here. Triggers are ignored by shots whatever the switches say.
    LetShotsHit(Kex::GetLayerShootObject(), shootObject);
    LetShotsHit(Kex::GetLayerCollectible(), collectible);
    LetShotsHit(Kex::GetLayerTrigger(), false);

    UnitTracker::Clear();
    UnitSpawnerTracker::Clear();
    SOBounceManager::CreateInstance();
}

void GameControl::OnStart()
{
    StartCountdown();
    if (startPoint)
        respawnPoint = startPoint->Position();
    else if (player)
        respawnPoint = player->Position();
    OnKexEvent(KexLuaEvent::GameStart);
}

void GameControl::OnFrame()
{
    if (kexLua)
        kexLua->Tick();
    if (Engine::Input::KeyPressed(Engine::Key::G))
        OnKexEvent(KexLuaEvent::GMOpen);
    if (Engine::Input::KeyPressed(Engine::Key::T))
        ToggleUiCameras();
}

void GameControl::OnDestroy()
{
    if (player)
        Engine::Destroy(player->Owner());
    SOBounceManager::DestroyManager();
    UnitTracker::Clear();
    UnitSpawnerTracker::Clear();
    if (kexLua)
        kexLua->Dispose();
}

void GameControl::StartCountdown()
{
    // The old routine must end first, or two of them would subtract from the same
    // remainingDuration and time would run at double speed.
    _countdown.Stop();
    if (enableTimer)
        _countdown = StartSequence(CountdownRoutine());
}

Engine::Sequence GameControl::CountdownRoutine()
{
    remainingDuration = timerDuration;
    // Time counts only while playing, so a pause or a game over holds the clock. With 0.3 s left
    // and a frame of 0.5 s it ends at -0.2. A duration of 0 skips the loop and sets timesUp at
    // once.
    while (remainingDuration > 0) {
        if (IsGamePlaying())
            remainingDuration -= Engine::Time::Delta();
        co_await Engine::NextFrame();
    }
    timesUp = true;
}

void GameControl::RestartGame()
{
    if (!instance)
        return;
    GameControl& control = *instance;
    control.won = false;
    control.gameOver = false;
    control.gameState = _GameState::Playing;
    control.remainingDuration = control.timerDuration;
    control.timesUp = false;
    if (control.player)
        UnitTracker::AddUnit(*control.player);
    UnitSpawnerTracker::Clear();
    control.StartCountdown();
    Kex::GameRestart();
}

/// True when a game over may begin. A second one still overwrites the outcome.
bool GameControl::RecordOutcome(bool isWon)
{
    // The delay before the scripts hear of the end is in game seconds, so a slowed time scale
    // would stretch it.
    Engine::Time::SetScale(1);
    won = isWon;
    // Only EnterGameOver sets gameOver, and RestartGame clears it, so one battle enters its game
    // over once.
    return Owner().ActiveInHierarchy() && !gameOver;
}

void GameControl::EnterGameOver(bool isWon)
{
    gameOver = true;
    Engine::Log::Info(isWon ? "game over - win" : "game over - lost");
    gameState = _GameState::GameOver;
    Kex::GameOver(isWon);
}

void GameControl::_GameOver(bool isWon)
{
    if (RecordOutcome(isWon))
        StartSequence(GameOverRoutine(isWon));
}

Engine::Sequence GameControl::GameOverRoutine(bool isWon)
{
    EnterGameOver(isWon);
    co_await Engine::Seconds(isWon ? WonDelay : LostDelay);
    OnKexEvent(KexLuaEvent::GameOver);
}

void GameControl::InstantGameOver(bool won)
{
    GameControl& control = Registered();
    if (!control.RecordOutcome(won))
        return;
    control.EnterGameOver(won);
    OnKexEvent(KexLuaEvent::GameOver);
}

void GameControl::_StageClear()
{
    Engine::Time::SetScale(1);
    StartSequence(StageClearRoutine());
    // The scripts hear of the cleared stage without waiting for the pickup, which follows after
    // 0.1 s.
    OnKexEvent(KexLuaEvent::StagePass);
}

Engine::Sequence GameControl::StageClearRoutine()
{
    co_await Engine::Seconds(AutoPickDelay);
    Kex::AutoPickCollectible();
}

Ref<UnitPlayer> GameControl::GetPlayer()
{
    return instance ? instance->player : nullptr;
}

void GameControl::SetPlayer(Ref<UnitPlayer> newPlayer)
{
    if (instance)
        instance->player = std::move(newPlayer);
}

void GameControl::_PlayerDie()
{
    Kex::PlayerDestroyed();
    OnKexEvent(KexLuaEvent::PlayerDie);
}

void GameControl::_PlayerDestroyed()
{
    if (player)
        player->Die();
    _GameOver(false);
}

void GameControl::_PlayerRespawn(float hpPerc)
{
    // The flag is set inside the routine and stays up for the 0.5 s wait, so repeated requests in
    // that time are dropped and the first hpPerc counts.
    if (!respawning)
        StartSequence(RespawnRoutine(hpPerc));
}

Engine::Sequence GameControl::RespawnRoutine(float hpPerc)
{
    respawning = true;
    co_await Engine::Seconds(RespawnDelay);
    if (player)
        player->Reborn(hpPerc);
    // Lowered before anyone is told, so that a listener may ask for another respawn.
    respawning = false;
    Kex::PlayerRespawned();
    OnKexEvent(KexLuaEvent::PlayerReborn);
}

void GameControl::GainCredits(int value)
{
    int& credits = Registered().credits;
    credits = Engine::Math::WrappingAdd(credits, value);
}

void GameControl::SpendCredits(int value)
{
    int& credits = Registered().credits;
    // Spending 50 out of 30 leaves 0, not -20.
    credits = std::max(0, Engine::Math::WrappingSubtract(credits, value));
}

void GameControl::GainScore(int value)
{
    GameControl& control = Registered();
    const float multiplier = control.player ? control.player->GetScoreMultiplier() : 1;
    // A value of 10 with a multiplier of 1.5 adds 15; without a player the value counts as it is.
    const int gain = Engine::Math::RoundToInt(static_cast<float>(value) * multiplier);
    control.score = Engine::Math::WrappingAdd(control.score, gain);
}

void GameControl::GainLife()
{
    int& lives = Registered().playerLife;
    lives = Engine::Math::WrappingAdd(lives, 1);
}

int GameControl::GetUnitInstanceID()
{
    // Starts from -1 and increments first, so the first id is 0. RestartGame does not reset it,
    // and ids go on rising.
    return instance ? ++instance->unitInstanceID : -1;
}

Color GameControl::GetDamageColor(int damageType)
{
    return instance && instance->DamageColor.HasIndex(damageType) ? instance->DamageColor[damageType] : Color::Clear;
}

float GameControl::DamageColorDuration()
{
    return instance ? instance->damageColorDuration : DefaultDamageColorDuration;
}

void GameControl::UnitDestroyed(Ref<Unit> unit)
{
    if (instance)
        instance->_UnitDestroyed(std::move(unit));
}

void GameControl::_UnitDestroyed(Ref<Unit> unit)
{
    Kex::DestroyUnit(std::move(unit));
}

// The controller takes no action on these notices.
void GameControl::UnitSpawnerCleared(Ref<UnitSpawner>) {}
void GameControl::_UnitSpawnerCleared(Ref<UnitSpawner>) {}
void GameControl::ColletibleCollected(Ref<Collectible>) {}

void GameControl::LoadScene(const std::string& sceneName)
{
    if (sceneName.empty())
        return;
    // Puts back normal speed before the load, in case the battle was slowed when it was left.
    Engine::Time::SetScale(1);
    Engine::Scenes::Load(sceneName);
}

void GameControl::RestartScene()
{
    LoadScene(Engine::Scenes::Active().Name());
}

} // namespace Kestrix
