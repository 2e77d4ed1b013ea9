/*
 * Carries a unit from death to removal in two stages. Destroyed marks it dead, spawns offspring,
 * announces a monster's death and starts the death animation; a player then waits in DelayDead,
 * while other units go on to ClearUnit. ClearUnit tells the spawner, the game and the listeners,
 * then hands the object to the engine for destruction after the delay. The flags destroyed and
 * _cleared let each stage run once until Revive resets them.
 */
#include "battle/combat/effects/Effect.h"
#include "battle/core/animation/UnitAnimation.h"
#include "battle/core/control/GameControl.h"
#include "battle/core/hub/Kex.h"
#include "battle/core/player/UnitPlayer.h"
#include "battle/core/support/WarnOnce.h"
#include "battle/world/audio/AudioManager.h"
#include "battle/world/spawning/UnitSpawner.h"
#include "foundation/pools/ObjectPoolManager.h"

namespace Kestrix {

namespace {

/// Seconds, whatever the player's death animation takes.
constexpr float PlayerDeathDelay = 2;
constexpr Vector3 DeathEffectOffset{0, 0.1f, 0};
constexpr float LeastOffspringScatter = 0.3f;
constexpr float MostOffspringScatter = 5;
/// A runaway count must not hang the frame, and the death must still go on.
constexpr int MostOffspring = 1000;

} // namespace

void Unit::Destroyed(int destroyType)
{
    if (destroyed)
        return;
    // Set before anything that can call back, so a nested Destroyed returns at once.
    destroyed = true;
    LeaveBattle();
    // Offspring join the spawner's wave before ClearUnit reports this unit as cleared.
    SpawnOffspring();

    if (Kex::IsMonster(unitType)) {
        if (const Ref<UnitPlayer> player = GameControl::GetPlayer())
            player->ActivateEffects(EffectApplyCondition::OpponentDead, this, nullptr);
        GameControl::OnKexEvent(KexLuaEvent::UnitDropItem, *this);
    }
    LeaveHatredMirrors();
    Kex::CameraShake(destroyCamShake);
    if (deathSFX)
        AudioManager::PlaySound(deathSFX, false);

    const float delay = uAnimation ? uAnimation->Destroyed(destroyType) : 0;
    if (const Ref<UnitPlayer> self = GetUnitPlayer()) {
        const Ref<UnitPlayer> current = GameControl::GetPlayer();
        (current ? current : self)->DelayDead(PlayerDeathDelay);
    } else {
        ClearUnit(true, delay);
    }
}

void Unit::SpawnOffspring()
{
    if (!isSpawnUponDestroy)
        return;
    if (spawnUponDestroyCount > MostOffspring) {
        WarnOnce(Name() + " leaves no offspring: its spawnUponDestroyCount is too high");
        return;
    }
    for (int left = spawnUponDestroyCount; left > 0 && spawnUponDestroy; --left) {
        Vector2 scatter = Engine::Random::InsideUnitCircle();
        // This scales a point inside the unit circle, so 0.3 is no minimum distance: 0.5 from the
        // centre times 4 lands 2 away.
        scatter *= Engine::Random::Range(LeastOffspringScatter, MostOffspringScatter);
        const Ref<Engine::SceneObject> object = ObjectPoolManager::Spawn(
            spawnUponDestroy->Owner(), Position() + Vector3{scatter.x, 0, scatter.y}, GetTransform().Rotation());
        object->SetLayer(Owner().Layer());

        Unit& child = *object->GetComponent<Unit>();
        if (waveID >= 0)
            child.SetWaveID(spawner, waveID, 0);
        if (spawner && waveID >= 0)
            spawner->AddUnitToWave(child);
        else if (spawner)
            spawner->AddUnit(child);
    }
}

void Unit::ClearUnit(bool showDestroyEffect, float delay)
{
    if (std::exchange(_cleared, true))
        return;
    // Not a sequence, which would not start on an inactive unit; but like one, it keeps a failure from the caller.
    Engine::Guarded([&] {
        // These steps run now; only the object's destruction waits for the death animation.
        RunClearSteps(showDestroyEffect);
        if (!isPlayer)
            Engine::Destroy(Owner(), delay > 0 ? delay : 0);
    });
}

void Unit::RunClearSteps(bool showDestroyEffect)
{
    // ClearUnit can run without Destroyed, and a later Destroyed then does nothing: no offspring,
    // no drops. After Destroyed, LeaveBattle runs here a second time.
    destroyed = true;
    LeaveBattle();
    if (spawner && waveID >= 0)
        spawner->UnitCleared(waveID);
    GameControl::UnitDestroyed(this);
    for (const Ref<Effect> effect : activatedEffects)
        if (effect)
            effect->expired = true;
    Live().destroyCallbackList();
    if (showDestroyEffect)
        DestroyedEffect(Position() + DeathEffectOffset);
}

void Unit::DestroyedEffect(Vector3 pos)
{
    if (destroyedEffectObj)
        ObjectPoolManager::Spawn(destroyedEffectObj, pos, GetTransform().Rotation(),
                                 autoDestroyDObj ? dObjActiveDuration : ObjectPoolManager::UntilReturned);
}

void Unit::Revive()
{
    // Both flags must fall, or the next death would stop at Destroyed or at ClearUnit.
    destroyed = false;
    _cleared = false;
    EnterBattle();
}

} // namespace Kestrix
