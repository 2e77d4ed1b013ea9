#pragma once

#include "battle/combat/shots/ShootObjectInfo.h"
#include "foundation/pools/ObjectPoolManager.h"
#include "tests/support/BattleTest.h"

namespace Testing {

/// A battle whose player stands behind the origin, and whose clock is past every tick cooldown.
class CombatTest : public BattleTest {
public:
    using Names = std::vector<std::string>;
    using Shot = Ref<Kestrix::ShootObjectBase>;
    using AimInfo = Kestrix::ShootObjectBase::AimInfo;

    /// By default the player's shot for 1 damage to any unit, from above the origin along +z.
    struct Launch {
        Vector3 from{0, 1, 0};
        float yaw = 0;
        float range = 30;
        float aoeRadius = 0;
        Ref<Kestrix::Unit> aim = {};
        Ref<Kestrix::Unit> source = {};
    };

    CombatTest();

    /// Started, so that it can be hit.
    Kestrix::UnitAI& Monster(const std::string& name, float x, float z, std::string_view fields = "");
    /// A template of that kind of shot, with a small trigger sphere. `rest` holds further members of its object.
    static std::string KindJson(std::string_view kind, std::string_view fields = "", std::string_view rest = "");
    static Ref<Engine::SceneObject> Kind(std::string_view kind, std::string_view fields = "",
                                         std::string_view rest = "");
    Shot Fire(Ref<Engine::SceneObject> original, const Launch& launch);
    Shot Fire(Ref<Engine::SceneObject> original) { return Fire(std::move(original), Launch()); }

    /// Removes and answers the names of the units that reached CalculateDamage. Where the attack's pierce, bounce and
    /// split counters were not all 0, they follow the name: "A 1/0/0".
    Names TakeStruck();
    /// Runs until no shot is out, and answers the seconds that took.
    static float RunOut();
    static std::vector<Shot> ShotsOut();
    static bool IsParked(const Engine::SceneObject& object);
    /// The active instances of the template with that name.
    static std::vector<Ref<Engine::Transform>> Instances(const std::string& name);

    Ref<Kestrix::UnitPlayer> player;
};

} // namespace Testing
