/*
 * Measures battle frames in which monsters walk about and shots fly among them, under a small Lua
 * script that stands in for the game's rules. Battle sets up the scripts, the game control, the
 * player and the monsters, in that order; RunFrame refills the ended shots and advances the engine
 * by one frame; the destructor empties the scenes for the next battle. The figures registered at
 * the end give the frame time against a plain bullet workload, its growth with the number of
 * units, and the allocations per frame.
 */
#include "battle/combat/effects/AttackInstance.h"
#include "battle/combat/shots/ShootObjectBase.h"
#include "battle/combat/shots/ShootObjectInfo.h"
#include "battle/core/control/GameControl.h"
#include "battle/core/hub/Kex.h"
#include "battle/core/player/UnitPlayer.h"
#include "bench/Bench.h"
#include "bench/CrowdWork.h"
#include "bench/Monster.h"
#include "engine/assets/Json.h"
#include "engine/core/Files.h"
#include "engine/device/Application.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scenes.h"
#include "foundation/config/AppConst.h"
#include "foundation/lua/LuaManager.h"
#include "foundation/pools/ObjectPoolManager.h"
#include "tests/support/AllocationCounter.h"

#include <filesystem>
#include <unistd.h>

namespace {

using namespace Kestrix;
namespace Crowd = Bench::Crowd;

// The field's area grows with the number of units, so the crowd is equally dense at each size and
// battle-growth compares numbers alone.
constexpr float UnitSpacing = 2;
constexpr int ShotsPerUnit = 2;
// Low enough for the shots to meet the monsters; battle-allocations uses 5 instead.
constexpr float ChestHeight = 1;
/// How often each side of `battle-growth` is measured: a battle's 600 frames are too short to even out a busy spell.
constexpr int GrowthRounds = 5;

// Each unit walks to one random place of the field after another.
constexpr const char* Rules = R"(
    local units, MoveTo = {}, 1
    local function command(task)
        return units[task]:DispatchAICommand(MoveTo, task, 999, XRandom.Range(-reach, reach), XRandom.Range(-reach, reach), 0)
    end
    function g_ai_instance_init(ai)
        units[#units + 1] = ai
        return command(#units)
    end
    arrivals, hits = 0, 0
    function g_ai_task_complete(task)
        arrivals = arrivals + 1
        command(task)
    end
    function CalculateDamage(attack)
        hits = hits + 1
        return attack.aStats.damageMin
    end
    function GetSelectedWeapon() return {} end
    function GetPlayerMaxHP() return 100 end
    GameSettings = {GetSettingByName = function() return 0 end}
    for _, hook in ipairs{"lua_init", "lua_destroy", "kex_on_event", "ai_instance_event", "ai_instance_destroy"} do
        _G["g_" .. hook] = function() end
    end
)";

constexpr const char* Shot = R"({"components": [{"type": "SphereCollider", "radius": 0.2, "isTrigger": true},
    {"type": "Kestrix.ShootObject", "hitRadius": 0.2, "maxDuration": 999}]})";

/// Solid monsters on a square field, and twice as many of the player's shots, each replaced when it ends.
class Battle {
public:
    // _reach is half the field's side: 100 units give 10, so positions run from -10 to 10 on both
    // axes.
    Battle(int units, float shotHeight, float shotRange)
        : _reach(std::sqrt(static_cast<float>(units)) * UnitSpacing / 2), _shotHeight(shotHeight),
          _shotRange(shotRange), _shots(units * ShotsPerUnit)
    {
        // Before any unit is made, as the script's hooks must exist by the time a monster's AI
        // starts.
        StartScripts();
        Engine::Instantiate(Engine::Json::LoadTemplate(
            R"({"components": [{"type": "Kestrix.GameControl", "shootObject": false}]})", "Battle"));
        GameControl::SetPlayer(Engine::SceneObject::Create()->AddComponent<UnitPlayer>());

        const auto monster = Engine::Json::LoadTemplate(Bench::Monster, "Monster");
        // Rounded up, so that a count that is not a square still fits: 10 units make 4 columns,
        // with 2 units in the last row.
        const int columns = Engine::Math::CeilToInt(std::sqrt(static_cast<float>(units)));
        for (int i = 0; i < units; ++i) {
            const int column = i % columns, row = i / columns;
            const Vector3 cell{static_cast<float>(column), 0, static_cast<float>(row)};
            // With 100 units, number 23 falls in column 3 and row 2, and stands at x = -4, z = -6.
            Engine::Instantiate(monster, cell * UnitSpacing - Vector3{_reach, 0, _reach}, {});
        }
        // One stats object serves all the shots. It aims them at monsters, and the script's
        // formula returns its damageMin, so a hit does 1 damage.
        _stats->attackRange = Kex::UT_Monster;
        _stats->damageMin = 1;
    }

    ~Battle()
    {
        // At once and not at a frame's end, because the next battle may be built before another
        // frame runs.
        for (const Ref<Engine::Scene>& scene : Engine::Scenes::All())
            for (const Ref<Engine::SceneObject>& object : scene->RootObjects())
                Engine::DestroyNow(object);
    }

    void RunFrame()
    {
        // All are looked at first: a launch reuses an instance that another slot may still hold.
        for (Ref<Engine::SceneObject>& shot : _shots)
            if (shot && !shot->ActiveSelf())
                shot = nullptr;
        // Refilling the empty slots keeps the number of shots, and with it the load, the same from
        // frame to frame.
        for (Ref<Engine::SceneObject>& shot : _shots)
            if (!shot)
                shot = Launch();
        Engine::Frame::Run();
    }

    double SecondsPerFrame()
    {
        // Outside the measurement, since this frame launches the whole first set of shots.
        RunFrame();
        const double seconds = Crowd::SecondsPerFrame([&](int) { RunFrame(); });
        // Keeps an idle scene from passing as a fast one: 400 units have 800 shots, so fewer than
        // 800 hits or 10 arrivals throw.
        const Engine::LuaTable globals = LuaManager::instance->lua()->Globals();
        if (globals.Get<int>("hits") < std::ssize(_shots) || globals.Get<int>("arrivals") < 10)
            throw std::logic_error("The shots did not hit, or the monsters did not walk");
        return seconds;
    }

private:
    void StartScripts() const
    {
        // The process id keeps benchmarks that run at the same time out of each other's folder.
        const auto package = std::filesystem::temp_directory_path() / ("kestrix-bench-" + std::to_string(getpid()));
        Engine::Application::packagePath = package;
        // The script must be in place before Init, which starts Lua on this package.
        Engine::Files::Replace(package / "lua/init.lua", Engine::AsBytes(Rules));
        AppConst::Prepare();
        Engine::SceneObject::Create()->AddComponent<LuaManager>()->Init();
        // Possible only once Init has made the Lua state, and early enough, as the script first
        // reads it when a monster starts.
        LuaManager::instance->lua()->Globals().Set("reach", _reach);
        std::filesystem::remove_all(package);
    }

    Ref<Engine::SceneObject> Launch() const
    {
        using Engine::Random::Range;
        // Height is fixed and only the turn about the vertical axis is random, so no shot starts
        // tipped up or down.
        const Vector3 from{Range(-_reach, _reach), _shotHeight, Range(-_reach, _reach)};
        const auto shot = ObjectPoolManager::Spawn(_shot, from, Quaternion::Euler(0, Range(0.0f, 360.0f), 0));
        const auto attack = New<AttackInstance>(GameControl::GetPlayer(), _stats, nullptr, false);
        shot->GetComponent<ShootObjectBase>()->Shoot(
            *New<ShootObjectInfo>(Kex::GetLayerPlayer(), _shotRange, shot->GetTransform(), attack));
        return shot;
    }

    float _reach;
    float _shotHeight;
    float _shotRange;
    // A null slot is filled by the next RunFrame.
    std::vector<Ref<Engine::SceneObject>> _shots;
    Ref<Engine::SceneObject> _shot = Engine::Json::LoadTemplate(Shot, "Shot");
    Ref<AttackStats> _stats = New<AttackStats>();
};

double SecondsPerFrame(int units)
{
    return Battle(units, ChestHeight, 15).SecondsPerFrame();
}

// Dividing by a workload timed on the same machine makes the figure depend less on that machine's
// speed.
const Bench::Figure frame("battle-frame",
                          [] { return SecondsPerFrame(Crowd::Bodies) / Crowd::PlainBulletSecondsPerFrame(); });

// Four times the units: a cost in step with their number gives a ratio near 4, one that grows with
// its square near 16.
const Bench::Figure growth("battle-growth", [] {
    return Bench::BestRatio(
        GrowthRounds, [] { return SecondsPerFrame(Crowd::Bodies); }, [] { return SecondsPerFrame(Crowd::Bodies / 4); });
});

/// The shots fly over the monsters' heads and never end. The figure is the mean of a hundred frames.
const Bench::Figure allocations("battle-allocations", [] {
    // The long warm-up lets pools and buffers reach their working size, so that the count shows
    // the steady state.
    constexpr int WarmFrames = 900, Frames = 100;
    Battle battle(Crowd::Bodies, 5, 1e6f);
    for (int frame = 0; frame < WarmFrames; ++frame)
        battle.RunFrame();
    // Made after the warm-up, so that those frames' allocations are left out.
    const Testing::AllocationCounter counter;
    for (int frame = 0; frame < Frames; ++frame)
        battle.RunFrame();
    return static_cast<double>(counter.Count()) / Frames;
});

} // namespace
