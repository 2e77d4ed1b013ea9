// One long battle in one scene: monsters spawned and killed 500 at a time.

#include "battle/combat/abilities/Ability_DB.h"
#include "battle/combat/effects/AttackInstance.h"
#include "battle/combat/effects/Effect.h"
#include "battle/combat/effects/Effect_DB.h"
#include "battle/core/ai/UnitAI.h"
#include "battle/core/control/GameControl.h"
#include "battle/core/hub/Kex.h"
#include "battle/core/player/UnitPlayer.h"
#include "bench/Bench.h"
#include "bench/Monster.h"
#include "engine/assets/Json.h"
#include "engine/core/Files.h"
#include "engine/device/Application.h"
#include "engine/scene/Frame.h"
#include "foundation/config/AppConst.h"
#include "foundation/lua/LuaManager.h"

#include <filesystem>
#include <fstream>
#include <limits>
#include <malloc.h>
#include <unistd.h>

namespace {

using namespace Kestrix;

constexpr int Wave = 500;
constexpr int Kills = 10000;
constexpr int FramesAfter = 10;
constexpr int IdleFrames = 2000;
constexpr int LastingEffect = 2;

// Rules that keep nothing of a unit.
constexpr const char* Rules = R"(
    function CalculateDamage(attack) return attack.aStats.damageMin end
    function GetSelectedWeapon() return {} end
    function GetPlayerMaxHP() return 100 end
    GameSettings = {GetSettingByName = function() return 0 end}
    for _, hook in ipairs{"lua_init", "lua_destroy", "kex_on_event", "ai_instance_init", "ai_task_complete",
                          "ai_instance_event", "ai_instance_destroy"} do
        _G["g_" .. hook] = function() end
    end
)";

double ResidentKiB()
{
    double all = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> all >> resident;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024;
}

class KillingField {
public:
    /// With `clones`, an ability clone and an effect clone are made for each monster, as abilities and hits do.
    explicit KillingField(bool clones) : _clones(clones)
    {
        StartScripts();
        Engine::Instantiate(Engine::Json::LoadTemplate(
            R"({"components": [{"type": "Kestrix.GameControl", "shootObject": false}]})", "Battle"));
        _player = Engine::SceneObject::Create("Player")->AddComponent<UnitPlayer>();
        GameControl::SetPlayer(_player);
        _stats->attackRange = Kex::UT_Monster;
        _stats->damageMin = 1e7f;
        Effect_DB::instance = New<Effect_DB>();
        Ability_DB::instance = New<Ability_DB>();
        const auto effect = New<Effect>();
        effect->ID = 1;
        Effect_DB::instance->effectList.Add(effect);
        const auto lasting = New<Effect>();
        lasting->ID = LastingEffect;
        lasting->durationType = EffectDurationType::Forever;
        Effect_DB::instance->effectList.Add(lasting);
        const auto ability = New<Ability>();
        ability->ID = 1;
        Ability_DB::instance->abilityList.Add(ability);
        Engine::Frame::Run();
    }

    /// Spawns a wave, kills it in its first frame and lets the frames after it pass.
    void KillWave()
    {
        std::vector<Ref<UnitAI>> wave;
        for (int i = 0; i < Wave; ++i) {
            const Vector3 cell{static_cast<float>(i % 25) * 2, 0, static_cast<float>(i / 25) * 2 + 10};
            wave.push_back(Engine::Instantiate(_monster, cell, {})->GetComponent<UnitAI>());
        }
        Engine::Frame::Run();
        for (const Ref<UnitAI>& unit : wave) {
            if (_clones) {
                Ability_DB::CloneItem(1, unit);
                Effect_DB::CloneItem(1, unit, unit);
            }
            unit->ApplyAttack(*New<AttackInstance>(_player, _stats, nullptr, false));
        }
        wave.clear();
        for (int frame = 0; frame < FramesAfter; ++frame)
            Engine::Frame::Run();
    }

    /// Spawns one monster, gives it a lasting effect that `caster` cast, as a hit of its would, and kills it. Answers
    /// the monster, which is gone from the scene once the frames after its death have run.
    Ref<UnitAI> KillOneCastOnBy(const Ref<Unit>& caster)
    {
        const Ref<UnitAI> unit = Engine::Instantiate(_monster, {0, 0, 10}, {})->GetComponent<UnitAI>();
        Engine::Frame::Run();
        unit->AddEffect(Effect_DB::CloneItem(LastingEffect, caster, unit));
        Engine::Frame::Run();
        unit->ApplyAttack(*New<AttackInstance>(_player, _stats, nullptr, false));
        Engine::Frame::Run();
        Engine::Frame::Run();
        return unit;
    }

    /// Spawns `count` monsters in a square and lets their first frame pass.
    std::vector<Ref<UnitAI>> Spawn(int count)
    {
        std::vector<Ref<UnitAI>> units;
        for (int i = 0; i < count; ++i) {
            const Vector3 cell{static_cast<float>(i % 25) * 2, 0, static_cast<float>(i / 25) * 2 + 10};
            units.push_back(Engine::Instantiate(_monster, cell, {})->GetComponent<UnitAI>());
        }
        Engine::Frame::Run();
        return units;
    }

    void Kill(Unit& unit) { unit.ApplyAttack(*New<AttackInstance>(_player, _stats, nullptr, false)); }

    /// The resident KiB that an ability clone and an effect clone take on their own, for a unit that lives on.
    double KiBPerClonePair() const
    {
        constexpr int Pairs = Kills;
        malloc_trim(0);
        const double before = ResidentKiB();
        for (int i = 0; i < Pairs; ++i) {
            Ability_DB::CloneItem(1, _player);
            Effect_DB::CloneItem(1, _player, _player);
        }
        malloc_trim(0);
        return (ResidentKiB() - before) / Pairs;
    }

private:
    static void StartScripts()
    {
        const auto package = std::filesystem::temp_directory_path() / ("kestrix-kills-" + std::to_string(getpid()));
        Engine::Application::packagePath = package;
        Engine::Files::Replace(package / "lua/init.lua", Engine::AsBytes(Rules));
        AppConst::Prepare();
        Engine::SceneObject::Create()->AddComponent<LuaManager>()->Init();
        std::filesystem::remove_all(package);
    }

    bool _clones;
    Ref<UnitPlayer> _player;
    Ref<AttackStats> _stats = New<AttackStats>();
    Ref<Engine::SceneObject> _monster = Engine::Json::LoadTemplate(Bench::Monster, "Monster");
};

struct Leftovers {
    double objects;
    double parts; ///< Scene objects and components.
    double kib;
    double frameBefore; ///< Seconds of an idle frame after the first wave.
};

/// The best of several rounds, since a frame this short is easily slowed by whatever else the machine runs.
double SecondsPerIdleFrame()
{
    constexpr int Rounds = 3;
    double best = std::numeric_limits<double>::infinity();
    for (int round = 0; round < Rounds; ++round)
        best = std::min(best, Bench::SecondsPerCall(IdleFrames, Engine::Frame::Run));
    return best;
}

/// The scripts saw every unit, and Lua lets go of those that it no longer holds only when it collects.
std::size_t LiveAfterCollecting()
{
    LuaManager::instance->lua()->CollectGarbage();
    Engine::Frame::Run();
    return Engine::Object::LiveCount();
}

/// After a first wave, which fills the pools and caches, so that the frame measured before the kills is a warm one.
Leftovers KillAll(KillingField& field)
{
    field.KillWave();
    const std::size_t objects = LiveAfterCollecting(), parts = Engine::SceneObject::PartsInMemory();
    const double frameBefore = SecondsPerIdleFrame();
    malloc_trim(0);
    const double kib = ResidentKiB();
    for (int killed = 0; killed < Kills; killed += Wave)
        field.KillWave();
    const auto left = static_cast<double>(LiveAfterCollecting()) - static_cast<double>(objects);
    const auto partsLeft = static_cast<double>(Engine::SceneObject::PartsInMemory()) - static_cast<double>(parts);
    malloc_trim(0);
    return {left / Kills, partsLeft / Kills, (ResidentKiB() - kib) / Kills, frameBefore};
}

/// Live objects and resident KiB that each kill leaves, and an idle frame after the kills against one before them.
const Bench::Figures kills({"kill-frame", "kill-leftovers", "kill-memory"}, [] {
    KillingField field(false);
    const Leftovers left = KillAll(field);
    return std::vector{SecondsPerIdleFrame() / left.frameBefore, left.objects, left.kib};
});

/// The scene objects and components that each killed unit keeps while its clones hold it, and the resident KiB that
/// it keeps with its records beside the clones' own.
const Bench::Figures husk({"kill-husk-parts", "kill-husk-memory"}, [] {
    KillingField field(true);
    const double clonesKiB = field.KiBPerClonePair();
    const Leftovers left = KillAll(field);
    return std::vector{left.parts, left.kib - clonesKiB};
});

} // namespace

namespace {

/// The processor seconds of the quickest of several batches of `kills` kills, each monster taking a lasting effect
/// that the one killed before it cast. A batch is a few milliseconds, which whatever else the machine runs easily
/// lengthens.
double SecondsPerChainedKills(KillingField& field, Ref<Unit>& last, int kills)
{
    constexpr int Batches = 9;
    double best = std::numeric_limits<double>::infinity();
    for (int batch = 0; batch < Batches; ++batch) {
        const double start = Bench::ProcessorSeconds();
        for (int kill = 0; kill < kills; ++kill)
            last = field.KillOneCastOnBy(last);
        best = std::min(best, Bench::ProcessorSeconds() - start);
    }
    return best;
}

/// 20 kills after 4,000 that the lasting effects chain, each cast by the one killed before, against 20 after the
/// first 100: the effects' clones hold every husk, and each husk the effect that its predecessor cast on it.
const Bench::Figure chain("kill-chain", [] {
    constexpr int Early = 100, Late = 4000, Measured = 20;
    KillingField field(false);
    Ref<Unit> last;
    for (int kill = 0; kill < Early; ++kill)
        last = field.KillOneCastOnBy(last);
    const double early = SecondsPerChainedKills(field, last, Measured);
    for (int kill = Early; kill < Late; ++kill)
        last = field.KillOneCastOnBy(last);
    return SecondsPerChainedKills(field, last, Measured) / early;
});

constexpr int Husks = 800;

/// The processor seconds of the frame in which what holds `Husks` dead units lets go of them; with `ring`, each hated
/// the next while they lived.
double SecondsToLetGoOfTheDead(bool ring)
{
    KillingField field(false);
    std::vector<Ref<UnitAI>> held = field.Spawn(Husks);
    if (ring)
        for (std::size_t i = 0; i < held.size(); ++i)
            held[i]->AddHatred(*held[(i + 1) % held.size()], 1);
    for (const Ref<UnitAI>& unit : held)
        field.Kill(*unit);
    for (int frame = 0; frame < FramesAfter; ++frame)
        Engine::Frame::Run();
    LiveAfterCollecting(); // The scripts saw every unit.
    const std::size_t before = Engine::Object::LiveCount();
    const double start = Bench::ProcessorSeconds();
    held.clear();
    Engine::Frame::Run();
    const double seconds = Bench::ProcessorSeconds() - start;
    if (Engine::Object::LiveCount() + Husks > before)
        throw std::logic_error("The dead units were not freed");
    return seconds;
}

/// Letting go of 800 dead units that hated each other in a ring, against 800 that did not know each other.
const Bench::Figure ringDrop("husk-ring-drop", [] {
    constexpr int Rounds = 3;
    return Bench::BestRatio(
        Rounds, [] { return SecondsToLetGoOfTheDead(true); }, [] { return SecondsToLetGoOfTheDead(false); });
});

/// A battle frame of 500 monsters in which 500 handles to dead units are dropped, against one in which 500 handles to
/// the living are.
const Bench::Figure drop("husk-drop", [] {
    constexpr int Units = 500, Frames = 200;
    KillingField field(false);
    const std::vector<Ref<UnitAI>> dead = field.Spawn(Units), living = field.Spawn(Units);
    for (const Ref<UnitAI>& unit : dead)
        field.Kill(*unit);
    for (int frame = 0; frame < FramesAfter; ++frame)
        Engine::Frame::Run();
    const auto dropping = [](const std::vector<Ref<UnitAI>>& units) {
        return [&units] {
            std::vector<Ref<UnitAI>> copies = units;
            copies.clear();
            Engine::Frame::Run();
        };
    };
    constexpr int Rounds = 3;
    double husks = std::numeric_limits<double>::infinity(), live = husks;
    for (int round = 0; round < Rounds; ++round) {
        husks = std::min(husks, Bench::SecondsPerCall(Frames, dropping(dead)));
        live = std::min(live, Bench::SecondsPerCall(Frames, dropping(living)));
    }
    return husks / live;
});

} // namespace
