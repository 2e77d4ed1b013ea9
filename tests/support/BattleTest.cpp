/*
 * Builds battles for tests out of small JSON objects and one Lua script. The constructor loads the
 * script, sets up a fresh effect database and then makes the controller; units, weapons and shots
 * come from templates whose default fields a test can override. The Lua hooks note events and hits
 * in global tables, which TakeEvents and TakeHits read back and empty. The selected weapons also
 * live in a Lua global, so SelectWeapon has to come before the player's first frame.
 */
#include "tests/support/BattleTest.h"

#include "battle/combat/effects/Effect_DB.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/BoxCollider.h"

#include <nlohmann/json.hpp>

namespace Testing {

using namespace Kestrix;

namespace {

// Each recording hook appends to its table before it calls the `On...` function, so a test that
// replaces the function still gets the record. `Take` reads `#list` once, at the start of the
// loop, and Lua evaluates the right side of an assignment first; that is why it can clear each
// slot in the same statement that copies from it.
constexpr const char* Rules = R"(
    events, hits, reports = {}, {}, {}
    playerMaxHP, aimCondition, selectedWeapons = 100, 0, {}

    function OnEvent() end
    function OnAIInit() return true end
    function OnTaskComplete() end
    function OnAIEvent() end
    function OnAIDestroy() end

    function g_kex_on_event(id, p1, p2) events[#events + 1] = {id, p1, p2} OnEvent(id, p1, p2) end
    function g_ai_instance_init(ai) return OnAIInit(ai) end
    function g_ai_task_complete(task, ok) reports[#reports + 1] = {task, ok} OnTaskComplete(task, ok) end
    function g_ai_instance_event(ai, type, name) OnAIEvent(ai, type, name) end
    function g_ai_instance_destroy(ai) OnAIDestroy(ai) end

    function CalculateDamage(attack, unit)
        hits[#hits + 1] = {attack = attack, unit = unit, damage = attack.aStats.damageMin}
        return attack.aStats.damageMin
    end
    function CalculateProp(prop) return prop.value end
    function FireAbility() return true end
    function GetTextData(id) return "text " .. id end
    function GetSelectedWeapon() return selectedWeapons end
    function GetPlayerMaxHP() return playerMaxHP end
    GameSettings = {GetSettingByName = function() return aimCondition end}

    function Take(list, key)
        local values = {}
        for i = 1, #list do values[i], list[i] = list[i][key], nil end
        return values
    end
)";

constexpr const char* UnitBody =
    R"({"type": "CapsuleCollider", "center": [0, 1, 0], "radius": 0.5, "height": 2}, {"type": "RigidBody"})";

/// The component `defaults` with `fields` written over it.
std::string With(std::string_view defaults, std::string_view fields)
{
    // A merge patch goes into nested objects but replaces arrays whole, and a null removes the
    // member. For a weapon, `"aStats": {"damageMin": 5}` changes that number and keeps
    // `attackRange` 7 and `damageMax` 10. Empty `fields` parse as `{}` and change nothing;
    // malformed ones throw.
    nlohmann::ordered_json component = nlohmann::ordered_json::parse(defaults);
    component.merge_patch(nlohmann::ordered_json::parse("{" + std::string(fields) + "}"));
    return component.dump();
}

Ref<Engine::SceneObject> TemplateOf(const std::string& name, std::initializer_list<std::string_view> components,
                                    const std::string& children = "")
{
    std::string entries;
    // Callers pass on their optional `components` even when empty, and an empty entry would leave
    // a stray comma in the array. One entry may hold several components, as `UnitBody` does.
    for (const std::string_view component : components)
        if (!component.empty())
            entries.append(entries.empty() ? "" : ", ").append(component);
    return EngineTest::Template(R"({"name": ")" + name + R"(", "components": [)" + entries + R"(], "children": [)" +
                                children + "]}");
}

template <class T>
T& Place(const Ref<Engine::SceneObject>& original, Vector3 position)
{
    // T must be among the template's components, because the result is dereferenced unchecked. The
    // reference does not own the component, so it is good only while the instance lives.
    return *Engine::Instantiate(original, position, Quaternion::Identity)->GetComponent<T>();
}

} // namespace

BattleTest::BattleTest()
{
    StartLua(Rules);
    // The database is a static, so a new one keeps effects defined by an earlier test out of this
    // one.
    Effect_DB::instance = New<Effect_DB>();
    RestartWith("");
}

GameControl& BattleTest::RestartWith(std::string_view fields)
{
    // The old controller goes at once and before its successor is made, so the two never exist
    // together. The first call, from the constructor, finds none.
    if (control)
        Engine::DestroyNow(control->Owner());
    const std::string component = With(R"({"type": "Kestrix.GameControl", "enableAbility": true})", fields);
    control = Place<GameControl>(TemplateOf("Battle", {component}), {});
    return *control;
}

UnitPlayer& BattleTest::AddPlayer(Vector3 position, std::string_view fields, std::string_view components)
{
    const std::string unit =
        With(R"({"type": "Kestrix.UnitPlayer", "hitPointFull": 100, "spawnImmunity": 0, "instantStop": true})", fields);
    UnitPlayer& player = Place<UnitPlayer>(TemplateOf("Player", {UnitBody, unit, components}), position);
    // Both the controller and the scripts know the player before its first frame runs.
    GameControl::SetPlayer(player);
    SetGlobal("player", player);
    return player;
}

Ref<Engine::SceneObject> BattleTest::MonsterTemplate(std::string_view fields, std::string_view components)
{
    return TemplateOf("Monster",
                      {UnitBody, With(R"({"type": "Kestrix.UnitAI", "hitPointFull": 100})", fields), components});
}

UnitAI& BattleTest::AddMonster(Vector3 position, std::string_view fields, std::string_view components)
{
    return Place<UnitAI>(MonsterTemplate(fields, components), position);
}

Engine::SceneObject& BattleTest::AddWall(Vector3 center, Vector3 size, int layer)
{
    const Ref<Engine::SceneObject> wall = Engine::SceneObject::Create("Wall");
    wall->SetLayer(layer);
    wall->GetTransform().SetPosition(center);
    wall->AddComponent<Engine::BoxCollider>()->SetSize(size);
    return *wall;
}

Engine::Camera& BattleTest::AddCamera(float height)
{
    const Ref<Engine::Camera> camera = Make<Engine::Camera>("Camera");
    camera->Owner().tag = Engine::Camera::MainTag;
    camera->GetTransform().SetPositionAndRotation({0, height, 0}, Quaternion::Euler(90, 0, 0));
    return *camera;
}

Ref<Engine::SceneObject> BattleTest::ShotTemplate(std::string_view fields)
{
    const Ref<Engine::SceneObject> shot =
        TemplateOf("Shot", {R"({"type": "SphereCollider", "radius": 0.25, "isTrigger": true})",
                            With(R"({"type": "Kestrix.ShootObject"})", fields)});
    shot->SetLayer(Kex::GetLayerShootObject());
    return shot;
}

Ref<Weapon> BattleTest::WeaponTemplate(std::string_view fields)
{
    // `Muzzle` is the child object added below, 1 above the weapon's origin. A test that gives its
    // own `shootPointList` replaces this list whole, while the template still has only that one
    // child.
    const std::string component = With(R"({"type": "Kestrix.Weapon", "shootPointList": ["Muzzle"],
        "recoilMagnitude": 0, "shootPointDelay": 0, "aStats": {"attackRange": 7, "damageMin": 10, "damageMax": 10}})",
                                       fields);
    const Ref<Weapon> weapon =
        TemplateOf("Weapon", {component}, R"({"name": "Muzzle", "position": [0, 1, 0]})")->GetComponent<Weapon>();
    // The fields may already name a shot of their own; the default one only fills the gap.
    if (!weapon->shootObject)
        weapon->shootObject = ShotTemplate();
    return weapon;
}

Weapon& BattleTest::SelectWeapon(std::string_view fields)
{
    const Ref<Weapon> weapon = Engine::Instantiate(WeaponTemplate(fields));
    const auto selection = Eval<Engine::LuaTable>("selectedWeapons");
    // Lua lists start at 1, so the first weapon goes to index 1 and the next to 2. The table is
    // looked up on each call, so a list that the test has put in its place is the one extended.
    selection.Set(selection.Length() + 1, weapon);
    return *weapon;
}

Ref<AttackInstance> BattleTest::Attack(float damage, Ref<Unit> source)
{
    const Ref<AttackStats> stats = New<AttackStats>();
    // Converted from -1, the mask has all its bits set and so matches whichever unit type it is
    // tested against.
    stats->attackRange = static_cast<UnitType>(-1);
    stats->damageMin = stats->damageMax = damage;
    return New<AttackInstance>(source, stats, nullptr, false);
}

Effect& BattleTest::DefineEffect(int id, EffectDurationType durationType, const Props& props)
{
    const Ref<Effect> effect = New<Effect>();
    effect->ID = id;
    effect->durationType = durationType;
    effect->applyTime = EffectApplyTime::Once;
    for (const auto& [key, value] : props)
        effect->props.Add(New<EffectProp>(key, value, 0, 0));
    // The list keeps the definition alive after this returns, so the test can go on changing it
    // through the reference before GiveEffect clones it.
    Effect_DB::instance->effectList.Add(effect);
    return *effect;
}

Ref<Effect> BattleTest::GiveEffect(Unit& unit, int id)
{
    const Ref<Effect> effect = Effect_DB::CloneItem(id, unit, unit);
    unit.AddEffect(effect);
    return effect;
}

std::vector<BattleTest::Event> BattleTest::TakeEvents()
{
    // Key 1 is the id in {id, p1, p2}. After events {4, a, b} and {9, c, d} this answers 4 and 9,
    // and a second call answers nothing.
    return Eval<std::vector<Event>>("Take(events, 1)");
}

std::vector<float> BattleTest::TakeHits()
{
    return Eval<std::vector<float>>("Take(hits, 'damage')");
}

} // namespace Testing
