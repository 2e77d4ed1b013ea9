/*
 * Fires a full ring of shots around the object at random intervals for as long as its sequence
 * runs. OnStart begins the loop, which makes one set of stats and passes it to FireRing after each
 * wait.
 */
#include "battle/combat/abilities/custom/PeriodicFire.h"

#include "battle/combat/shots/ShootObject.h"
#include "battle/combat/shots/ShootObjectInfo.h"
#include "battle/combat/support/CombatMath.h"
#include "battle/core/control/GameControl.h"
#include "battle/core/player/UnitPlayer.h"

namespace {
constexpr int DegreesBetweenShots = 30;
constexpr Vector3 MuzzleOffset{0, 0.75f, 0};
} // namespace

ENGINE_TYPE(PeriodicFire, Engine::Component);

void PeriodicFire::Describe(Engine::Type<PeriodicFire>& type)
{
    type.Field("shootObject", &PeriodicFire::shootObject, Engine::TemplateOnly)
        .Field("damage", &PeriodicFire::damage, Engine::TemplateOnly)
        .Field("range", &PeriodicFire::range, Engine::TemplateOnly)
        .Field("cooldown", &PeriodicFire::cooldown, Engine::TemplateOnly);
}

void PeriodicFire::OnStart()
{
    StartSequence(FireForever());
}

Engine::Sequence PeriodicFire::FireForever()
{
    const Ref<Kestrix::AttackStats> stats = New<Kestrix::AttackStats>();
    // Equal bounds leave no spread. The damage is read once here, so a later change to it has no
    // effect, whereas cooldown is read anew before each ring.
    stats->damageMin = stats->damageMax = damage;
    for (;;) {
        // The wait comes first, so no ring is fired on starting. A cooldown of 2 gives waits
        // between 1 and 4 seconds.
        co_await Engine::Seconds(Engine::Random::Range(0.5f * cooldown, 2 * cooldown));
        FireRing(*stats);
    }
}

void PeriodicFire::FireRing(Kestrix::AttackStats& stats)
{
    const Ref<Kestrix::UnitPlayer> player = Kestrix::GameControl::GetPlayer();
    const Ref<Kestrix::ShootObject> original =
        shootObject ? shootObject->GetComponent<Kestrix::ShootObject>() : nullptr;
    // Looked up for each ring: if the player or the shot component is absent, this ring is skipped
    // and the loop tries again after the next wait.
    if (!player || !original)
        return;
    const Vector3 position = GetTransform().Position() + MuzzleOffset;
    // Yaws of 0, 30 and so on up to 330 make 12 shots; 360 is left out because it would repeat 0.
    for (int yaw = 0; yaw < 360; yaw += DegreesBetweenShots) {
        const auto attack = New<Kestrix::AttackInstance>(player, stats, nullptr, false);
        const auto shot = Engine::Instantiate(original, position, Kestrix::Yaw(static_cast<float>(yaw)));
        shot->Shoot(*New<Kestrix::ShootObjectInfo>(player->Owner().Layer(), range, GetTransform(), attack));
    }
}
