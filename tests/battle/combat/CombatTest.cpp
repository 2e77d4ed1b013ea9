/*
 * Wraps the Lua damage rule so that each hit leaves a record, then sets up a battle in which tests
 * can place monsters and fire shots. A shot from Fire carries an attack, and when that attack
 * reaches CalculateDamage the wrapper notes the unit's name in `struck`, which TakeStruck reads
 * back. The remaining helpers run the clock until the shots are gone and look up pooled or spawned
 * objects.
 */
#include "tests/battle/combat/CombatTest.h"

#include <fmt/format.h>

namespace Testing {

using namespace Kestrix;

CombatTest::CombatTest()
{
    // `plainRule` must be taken before the global is redefined, or the wrapper would call itself
    // without end. It passes the rule's result through, so recording leaves damage unchanged.
    RunLua(R"(
        struck = {}
        local plainRule = CalculateDamage
        function CalculateDamage(attack, unit)
            local stats = attack.aStats
            local counters = string.format(" %d/%d/%d", stats.throughCount, stats.bounceCount, stats.splitCount)
            struck[#struck + 1] = {unit.name .. (counters == " 0/0/0" and "" or counters)}
            return plainRule(attack, unit)
        end
    )");
    SelectWeapon();
    player = AddPlayer({0, 0, -20});
    player->Owner().name = "Player";
    RunSeconds(0.5f);
}

UnitAI& CombatTest::Monster(const std::string& name, float x, float z, std::string_view fields)
{
    UnitAI& monster = AddMonster({x, 0, z}, fields);
    monster.Owner().name = name;
    RunFrames();
    return monster;
}

std::string CombatTest::KindJson(std::string_view kind, std::string_view fields, std::string_view rest)
{
    // Doubled braces are fmt's escape for literal ones. The commas appear only before non-empty
    // parts, so callers pass `fields` and `rest` without a leading comma.
    return fmt::format(R"({{"components": [{{"type": "SphereCollider", "radius": 0.25, "isTrigger": true}},
                          {{"type": "Kestrix.{}" {} {}}}] {} {}}})",
                       kind, fields.empty() ? "" : ",", fields, rest.empty() ? "" : ",", rest);
}

Ref<Engine::SceneObject> CombatTest::Kind(std::string_view kind, std::string_view fields, std::string_view rest)
{
    return Template(KindJson(kind, fields, rest));
}

CombatTest::Shot CombatTest::Fire(Ref<Engine::SceneObject> original, const Launch& launch)
{
    const Ref<Unit> source = launch.source ? launch.source : Ref<Unit>(player);
    const Ref<AttackInstance> attack = Attack(1, source);
    attack->aStats->aoeRadius = launch.aoeRadius;
    const Ref<AimInfo> aim = launch.aim ? New<AimInfo>(launch.aim) : nullptr;
    const Shot shot = ObjectPoolManager::Spawn(original, launch.from, Quaternion::Euler(0, launch.yaw, 0))
                          ->GetComponent<ShootObjectBase>();
    // The layer comes from the source, so a monster's shot carries the monster's layer and not the
    // player's.
    shot->Shoot(*New<ShootObjectInfo>(source->Owner().Layer(), launch.range, shot->GetTransform(), attack, aim, nullptr,
                                      aim ? aim->targetT : nullptr));
    return shot;
}

CombatTest::Names CombatTest::TakeStruck()
{
    return Eval<Names>("Take(struck, 1)");
}

float CombatTest::RunOut()
{
    const float start = Engine::Time::Now();
    // A failed expectation does not stop the function, so the elapsed time is returned even then.
    EXPECT_TRUE(RunUntil([] { return ShotsOut().empty(); }));
    return Engine::Time::Now() - start;
}

std::vector<CombatTest::Shot> CombatTest::ShotsOut()
{
    return Engine::SceneObject::FindAll<ShootObjectBase>();
}

bool CombatTest::IsParked(const Engine::SceneObject& object)
{
    // The destroyed check comes first, so that a destroyed object's state and transform are not
    // read.
    return !object.IsDestroyed() && !object.ActiveSelf() &&
           object.GetTransform().Parent() == ObjectPoolManager::GetOPMTransform();
}

std::vector<Ref<Engine::Transform>> CombatTest::Instances(const std::string& name)
{
    auto found = Engine::SceneObject::FindAll<Engine::Transform>();
    // Instantiated objects carry the "(Clone)" suffix, so "Glow" finds "Glow(Clone)" but not the
    // template itself.
    std::erase_if(found, [&](const Ref<Engine::Transform>& object) { return object->Name() != name + "(Clone)"; });
    return found;
}

} // namespace Testing
