#pragma once

#include "battle/core/control/KexLua.h"
#include "battle/core/units/UnitTypes.h"

namespace Kestrix {

class Collectible;
class ObjectiveTracker;
class Unit;
class UnitPlayer;
class UnitSpawner;

enum class _GameState { Playing, Paused, GameOver };

/// The battle's state, counters and rule switches. It never ends a battle by itself: the scripts do.
class GameControl : public Engine::Component {
public:
    static void Describe(Engine::Type<GameControl>& type);

    /// A destroyed controller stays registered until the next is created.
    static Ref<GameControl> GetInstance() { return instance; }

    // These answer a fixed value, or do nothing, without a live controller.

    /// Without a controller all three are true.
    static bool IsGamePlaying() { return IsIn(_GameState::Playing); }
    static bool IsGamePaused() { return IsIn(_GameState::Paused); }
    static bool IsGameOver() { return IsIn(_GameState::GameOver); }
    static bool GetWon() { return instance && instance->won; }
    /// Keeps the counters and the player as they are.
    static void RestartGame();
    static bool EnableTimer() { return instance && instance->enableTimer; }
    static bool TimesUp() { return instance && instance->timesUp; }
    static float GetRemainingDuration() { return instance ? instance->remainingDuration : 0; }
    static Ref<UnitPlayer> GetPlayer();
    static void SetPlayer(Ref<UnitPlayer> newPlayer);
    /// The next id, from 0; -1 without a controller.
    static int GetUnitInstanceID();
    /// Clear for a type without a colour.
    static Color GetDamageColor(int damageType);
    static float DamageColorDuration();
    static void UnitDestroyed(Ref<Unit> unit);
    static void UnitSpawnerCleared(Ref<UnitSpawner> spawner);
    static void ColletibleCollected(Ref<Collectible> item);
    template <class... Arguments>
    static void OnKexEvent(KexLuaEvent evt, Arguments&&... arguments)
    {
        if (instance && instance->kexLua)
            instance->kexLua->OnKexEvent(evt, std::forward<Arguments>(arguments)...);
    }
    /// At the end of the frame. An empty name is ignored.
    static void LoadScene(const std::string& sceneName);
    static void RestartScene();

    // These throw when no controller was ever created.

    static Ref<KexLua> GetLua() { return Registered().kexLua; }
    static void PauseGame() { Registered().gameState = _GameState::Paused; }
    static void ResumeGame() { Registered().gameState = _GameState::Playing; }
    /// The scripts hear of it after 1 s when won, 2 s when lost.
    static void GameOver(bool won) { Registered()._GameOver(won); }
    static void InstantGameOver(bool won);
    static void StageClear() { Registered()._StageClear(); }
    static int GetCredits() { return Registered().credits; }
    static void GainCredits(int value);
    static void SpendCredits(int value);
    static int GetScore() { return Registered().score; }
    static void GainScore(int value);
    static int GetPlayerLife() { return Registered().playerLife; }
    static void GainLife();
    static void SetRespawnPoint(Vector3 pos) { Registered().respawnPoint = pos; }
    /// Only tells of the death; the scripts answer with PlayerRespawn or PlayerDestroyed.
    static void PlayerDie() { Registered()._PlayerDie(); }
    static void PlayerRespawn(float hpPerc) { Registered()._PlayerRespawn(hpPerc); }
    static void PlayerDestroyed() { Registered()._PlayerDestroyed(); }
    static bool EnableAbility() { return Registered().enableAbility; }
    static bool EnableAltFire() { return Registered().enableAltFire; }
    static bool EnableContinousFire() { return Registered().enableContinousFire; }
    static bool EnableAutoReload() { return Registered().enableAutoReload; }
    static bool SOHitFriendly() { return Registered().friendly; }
    static bool SOHitShootObject() { return Registered().shootObject; }
    static bool SOHitCollectible() { return Registered().collectible; }
    static void LoadMainMenu() { LoadScene(Registered().mainMenu); }
    static void LoadNextScene() { LoadScene(Registered().nextScene); }

    void _UnitSpawnerCleared(Ref<UnitSpawner> spawner);
    void _UnitDestroyed(Ref<Unit> unit);
    void _PlayerDie();
    void _PlayerDestroyed();
    void _PlayerRespawn(float hpPerc);
    void _StageClear();
    void _GameOver(bool isWon);

    bool enableTimer = false;
    float timerDuration = 0;
    float remainingDuration = 0; ///< Ends at zero or slightly below.
    int credits = 0;
    int score = 0;
    bool enableAbility = false;
    bool enableAltFire = false; ///< The ability button fires the weapon's own ability instead.
    bool enableContinousFire = true;
    bool enableAutoReload = true;
    bool friendly = false;    ///< Shots hit friends.
    bool shootObject = true;  ///< Shots hit shots.
    bool collectible = false; ///< Shots hit pickups.
    int playerLife = 0;       ///< The scripts' bookkeeping; dying does not take one.
    Ref<Engine::Transform> startPoint;
    std::string mainMenu;
    std::string nextScene;
    List<BuffStatus> buffStatusMatrix;

private:
    static constexpr float DefaultDamageColorDuration = 0.2f;

    static GameControl& Registered();
    static bool IsIn(_GameState state) { return !instance || instance->gameState == state; }

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

    void StartCountdown();
    bool RecordOutcome(bool isWon);
    void EnterGameOver(bool isWon);
    Engine::Sequence CountdownRoutine();
    Engine::Sequence GameOverRoutine(bool isWon);
    Engine::Sequence StageClearRoutine();
    Engine::Sequence RespawnRoutine(float hpPerc);

    static inline Ref<GameControl> instance;
    static const Engine::ResetHook reset;

    Ref<KexLua> kexLua;
    _GameState gameState = _GameState::Playing;
    bool timesUp = false;
    bool won = false;
    Ref<UnitPlayer> player;
    Ref<ObjectiveTracker> objective;
    Vector3 respawnPoint; ///< Only recorded: the player comes back where it fell.
    bool respawning = false;
    int unitInstanceID = -1;
    List<Color> DamageColor; ///< By damage type.
    float damageColorDuration = DefaultDamageColorDuration;
    bool gameOver = false;
    Engine::Sequence _countdown;
};

} // namespace Kestrix
