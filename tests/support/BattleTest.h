#pragma once

#include "battle/combat/effects/AttackInstance.h"
#include "battle/combat/effects/Effect.h"
#include "battle/combat/weapons/Weapon.h"
#include "battle/core/ai/UnitAI.h"
#include "battle/core/control/GameControl.h"
#include "battle/core/hub/Kex.h"
#include "battle/core/player/UnitPlayer.h"
#include "tests/support/ScriptedTest.h"

namespace Testing {

/// A battle with a controller (abilities on), an empty effect database and plain rules in Lua. A test may replace any
/// of these Lua globals at any time:
///
///     CalculateDamage(attack, unit)  appends {attack =, unit =, damage =} to `hits`; answers `damageMin`
///     CalculateProp(prop, ...)       answers the stored value
///     playerMaxHP = 100, aimCondition = 0, selectedWeapons = {}
///     OnEvent(id, p1, p2)            called after the event is appended to `events` as {id, p1, p2}
///     OnAIInit(ai)                   by default answers true without giving a task
///     OnTaskComplete(task, ok)       called after {task, ok} is appended to `reports`
///     OnAIEvent(ai, type, name), OnAIDestroy(ai)
///
/// `fields` are JSON members of the unit's or weapon's component, and `components` further entries of its object's
/// "components" array; neither has braces or brackets around it.
class BattleTest : public ScriptedTest {
public:
    using Event = Kestrix::KexLuaEvent;
    /// Keys with their values.
    using Props = std::vector<std::pair<int, float>>;

    BattleTest();

    /// Replaces the controller, which empties the registry and takes the player with it.
    Kestrix::GameControl& RestartWith(std::string_view fields);

    // Units stand on y = 0 in a capsule 2 high and 0.5 in radius, on a rigid body. They start in the next frame.

    /// The controller's player, and the Lua global `player`. It has 100 hit points and no spawn immunity, and stops
    /// with its input. At its start it mounts the weapons selected until then.
    Kestrix::UnitPlayer& AddPlayer(Vector3 position = {}, std::string_view fields = "",
                                   std::string_view components = "");
    /// An AI unit with 100 hit points and no script; `"unitType"` among the fields makes it another kind.
    Kestrix::UnitAI& AddMonster(Vector3 position, std::string_view fields = "", std::string_view components = "");
    static Ref<Engine::SceneObject> MonsterTemplate(std::string_view fields = "", std::string_view components = "");
    /// A solid box, on the terrain layer by default.
    static Engine::SceneObject& AddWall(Vector3 center, Vector3 size, int layer = Kestrix::Kex::GetLayerTerrain());
    /// The main camera, above the origin and looking straight down, with +z up the screen.
    static Engine::Camera& AddCamera(float height = 40);

    /// A straight shot with a small trigger sphere.
    static Ref<Engine::SceneObject> ShotTemplate(std::string_view fields = "");
    /// Fires those shots from 1 above the ground, without recoil or pauses, for 10 damage to monsters.
    static Ref<Kestrix::Weapon> WeaponTemplate(std::string_view fields = "");
    /// Adds such a weapon to the scripts' selection.
    Kestrix::Weapon& SelectWeapon(std::string_view fields = "");

    /// Reaches every kind of unit.
    static Ref<Kestrix::AttackInstance> Attack(float damage, Ref<Kestrix::Unit> source = nullptr);
    /// A definition in the database that activates once, to be changed further by the test.
    static Kestrix::Effect& DefineEffect(int id, Kestrix::EffectDurationType durationType, const Props& props = {});
    /// Adds a clone, with the unit as its caster too.
    static Ref<Kestrix::Effect> GiveEffect(Kestrix::Unit& unit, int id);

    /// Removes and answers the ids in `events`.
    std::vector<Event> TakeEvents();
    /// Removes and answers the damage numbers in `hits`.
    std::vector<float> TakeHits();

    Ref<Kestrix::GameControl> control;
};

} // namespace Testing
