#include "battle/combat/effects/EffectKey.h"
#include "battle/combat/effects/EffectProp.h"
#include "battle/combat/effects/Effect_DB.h"
#include "engine/assets/AssetBundle.h"
#include "engine/scene/Scenes.h"
#include "tests/battle/combat/CombatTest.h"
#include "tests/support/Probe.h"

#include <random>

namespace Testing {
namespace {

using namespace Kestrix;
using ::testing::IsEmpty;

constexpr int Computed = 1; ///< Cast by one unit on another, and read through its caster's records.
constexpr int Marked = 2;   ///< A unit's own lasting mark in its merged record.
constexpr int MarkKey = 90001;
constexpr int Units = 10;
constexpr int Steps = 70;

/// What the rules read of the unit of that serial: its attack record and its merged record.
float StatsOf(int serial)
{
    return static_cast<float>(10 + serial) + static_cast<float>(100 * (serial + 1));
}

/// Random graphs of dead units, records, lists, probes and Lua values that hold each other, let go of in random
/// orders across frames, scene loads, additive unloads and unused assets, with the rules reading the dead all along.
class HuskGraphTest : public CombatTest, public ::testing::WithParamInterface<unsigned> {
protected:
    HuskGraphTest() : _random(GetParam())
    {
        WriteFile("package/scenes/Empty.scene.json", R"({"objects": []})");
        WriteFile("package/scenes/Side.scene.json", R"({"objects": [{"name": "side"}]})");
        Engine::Scenes::KeepAcrossLoads(control->Owner());
        Engine::Scenes::KeepAcrossLoads(player->Owner());
        player->hitPointFull = player->hitPoint = 1e6f;
        Effect& computed = DefineEffect(Computed, EffectDurationType::Forever);
        computed.maxStackCount = 1000;
        computed.props.Add(New<EffectProp>(EffectKey::MoveSpeed, 0, 1, 0));
        DefineEffect(Marked, EffectDurationType::Forever, {{MarkKey, 0}});
        RunLua(R"(
            MarkKey = 90001
            keep, reads = {}, {}
            function CalculateProp(prop, caster, owner)
                if prop.srcType == 0 then return prop.value end
                return caster.attackStats.damageMin + caster.activeEffect:GetProperty(MarkKey)
            end
            local rule = CalculateDamage
            function CalculateDamage(attack, unit)
                local source = attack.srcUnit
                if source ~= nil and source ~= player then
                    reads[#reads + 1] = {source.configSn,
                                         source.attackStats.damageMin + source.activeEffect:GetProperty(MarkKey)}
                end
                return rule(attack, unit)
            end
        )");
        MakeTemplates();
    }

    /// Anew after each scene load, which takes them.
    void MakeTemplates()
    {
        _monster = MonsterTemplate();
        _shot = ShotTemplate();
    }

    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(_random); }
    bool Chance(int percent) { return Pick(100) < percent; }
    template <class T>
    void DropOne(std::vector<T>& items)
    {
        if (!items.empty())
            items.erase(items.begin() + Pick(static_cast<int>(items.size())));
    }

    Ref<UnitAI> Spawn(int serial)
    {
        const Vector3 cell{static_cast<float>(serial % 5) * 6 + 8, 0, static_cast<float>(serial / 5) * 6 + 8};
        const Ref<UnitAI> unit = Engine::Instantiate(_monster, cell, {})->GetComponent<UnitAI>();
        unit->configSn = serial;
        unit->attackStats->damageMin = static_cast<float>(10 + serial);
        const Ref<Effect> mark = Effect_DB::CloneItem(Marked, unit, unit);
        mark->props[0]->value = static_cast<float>(100 * (serial + 1));
        unit->AddEffect(mark);
        return unit;
    }

    /// Any unit that something of the test holds: living ones, held ones, the casters of held effects.
    Ref<UnitAI> AnyUnit()
    {
        std::vector<Ref<UnitAI>> known = _alive;
        known.insert(known.end(), _held.begin(), _held.end());
        for (const Ref<Effect>& reader : _readers)
            known.emplace_back(static_cast<UnitAI*>(reader->caster.Get()));
        return known.empty() ? nullptr : known[Pick(static_cast<int>(known.size()))];
    }

    /// A dead unit, which the rules then read.
    Ref<UnitAI> AnyHusk()
    {
        std::vector<Ref<UnitAI>> husks;
        for (const Ref<UnitAI>& unit : _held)
            if (!unit)
                husks.push_back(unit);
        for (const Ref<Effect>& reader : _readers)
            if (!reader->caster)
                husks.emplace_back(static_cast<UnitAI*>(reader->caster.Get()));
        return husks.empty() ? nullptr : husks[Pick(static_cast<int>(husks.size()))];
    }

    void Kill(Ref<UnitAI> unit)
    {
        std::erase(_alive, unit);
        if (Chance(80))
            unit->ApplyAttack(*Attack(1000));
        else
            Engine::DestroyNow(unit->Owner());
    }

    /// Runs a Lua chunk with `a` and `b` bound, then forgets them.
    void WithLua(const Ref<UnitAI>& a, const Ref<UnitAI>& b, const std::string& chunk)
    {
        SetGlobal("a", a);
        SetGlobal("b", b);
        RunLua("local k = " + std::to_string(++_luaSlots) + " " + chunk + " a, b = nil, nil");
    }

    void Link()
    {
        const Ref<UnitAI> a = AnyUnit(), b = AnyUnit();
        if (!a || !b)
            return;
        switch (Pick(16)) {
        case 0: _held.push_back(a); break;
        case 1: _attacks.push_back(Attack(0, a)); break;
        case 2: _readers.push_back(Effect_DB::CloneItem(Computed, a, player)); break;
        case 3: b->AddEffect(Effect_DB::CloneItem(Computed, a, b)); break;
        case 4:
            player->AddEffect(Effect_DB::CloneItem(Computed, a, player));
            _castOnPlayer.push_back(a->configSn);
            break;
        case 5: a->AddHatred(*b, 1); break;
        case 6: WithLua(a, b, "keep[k] = a"); break;
        case 7: WithLua(a, b, "keep[k] = function() return a, b end"); break;
        case 8: WithLua(a, b, "local t = {a, b} t.t = t keep[k] = t"); break;
        case 9:
            WithLua(a, b, "a:SetDestroyCallback(function() return a, b end) a:AddOnHPChange(function() return b end)");
            break;
        case 10: WithLua(a, b, "a.target = b a:AddHatred(b, 2) pcall(function() a.hatredList:Add(b, 3) end)"); break;
        case 11: WithLua(a, b, "a.activeEffect.caster = b"); break;
        case 12: {
            const Ref<Probe> probe = Make<Probe>("probe");
            probe->part = a->Owner();
            probe->stats->source = Chance(50) ? b->Owner() : probe->Owner();
            if (!_probes.empty())
                probe->peer = _probes[Pick(static_cast<int>(_probes.size()))];
            probe->friends.Add(probe);
            if (!_probes.empty())
                probe->friends.Add(_probes[Pick(static_cast<int>(_probes.size()))]);
            _probes.push_back(probe);
            break;
        }
        case 13:
            if (!_probes.empty()) {
                const Ref<Probe>& probe = _probes[Pick(static_cast<int>(_probes.size()))];
                if (Chance(50))
                    Engine::Destroy(probe->Owner());
                else
                    probe->stats->source = a->Owner();
            }
            break;
        case 14: WithLua(a, b, "local l = List_SceneObject() l:Add(a.thisObj) l:Add(b.thisObj) keep[k] = l"); break;
        default:
            if (!_alive.empty())
                Kill(_alive[Pick(static_cast<int>(_alive.size()))]);
            break;
        }
    }

    void Drop()
    {
        switch (Pick(7)) {
        case 6: Effect_DB::UnloadAll(); break;
        case 0: DropOne(_held); break;
        case 1: DropOne(_attacks); break;
        case 2: DropOne(_readers); break;
        case 3: DropOne(_probes); break;
        case 4:
            if (_luaSlots > 0)
                RunLua("keep[" + std::to_string(Pick(_luaSlots) + 1) + "] = nil");
            break;
        default: RunLua("collectgarbage()"); break;
        }
    }

    /// A shot from a unit that dies while it flies, toward the player.
    Shot FireFromTheDoomed()
    {
        if (_alive.empty())
            return nullptr;
        const Ref<UnitAI> source = _alive[Pick(static_cast<int>(_alive.size()))];
        const Shot shot = Fire(_shot, {.from = {0, 1, -10}, .yaw = 180, .source = source});
        _held.push_back(source);
        Kill(source);
        return shot;
    }

    void Moment()
    {
        switch (Pick(6)) {
        case 0: Engine::AssetBundle::UnloadUnusedAssets(); break;
        case 1:
            Engine::Scenes::Load("Side", Engine::LoadSceneMode::Additive);
            RunFrames();
            Engine::Scenes::Unload("Side");
            break;
        case 2:
            if (Chance(30)) {
                Engine::Scenes::Load("Empty");
                _alive.clear();
                _probes.clear();
                RunFrames();
                MakeTemplates();
            }
            break;
        default: break;
        }
        RunFrames(1 + Pick(2));
    }

    /// The rules read each dead unit as it was, through a held effect, the player's merged record and an attack.
    void ExpectTheDeadRead(int step)
    {
        for (const Ref<Effect>& reader : _readers) {
            if (!reader->caster) {
                ASSERT_EQ(reader->GetProperty(EffectKey::MoveSpeed), StatsOf(reader->caster->configSn)) << step;
            }
        }
        float cast = 0;
        for (const int serial : _castOnPlayer)
            cast += StatsOf(serial);
        ASSERT_EQ(player->ActiveEffect()->GetProperty(EffectKey::MoveSpeed), cast) << step;
        if (const Ref<UnitAI> husk = AnyHusk())
            player->ApplyAttack(*Attack(0, husk));
        RunLua(R"(
            for _, read in ipairs(reads) do
                local serial = read[1]
                assert(read[2] == (10 + serial) + 100 * (serial + 1), "unit " .. serial .. " read " .. read[2])
            end
            reads = {}
        )");
    }

    /// Lets go of all that the test holds, and of the living, and lets the frames free what that leaves.
    void LetGoOfAll()
    {
        for (const Ref<UnitAI>& unit : std::vector(_alive))
            Kill(unit);
        for (const Ref<Probe>& probe : _probes)
            Engine::Destroy(probe->Owner());
        _held.clear();
        _attacks.clear();
        _readers.clear();
        _probes.clear();
        _castOnPlayer.clear();
        player->ClearAllEffect();
        Effect_DB::UnloadAll(); // Its clones hold their casters until then.
        RunFrames(2);
        TakeHits();
        TakeEvents();
        TakeStruck();
        RunLua("keep, reads, a, b = {}, {}, nil, nil collectgarbage()");
        RunFrames(3);
    }

    /// The objects that the frames leave, and those that a scene load then leaves.
    std::pair<std::size_t, std::size_t> Counts()
    {
        // One shot out and back, so that its pool stands as it always does before a load.
        Fire(_shot, {.from = {0, 1, -10}, .yaw = 180});
        RunOut();
        RunFrames(2);
        const std::size_t framed = Engine::Object::LiveCount();
        Engine::Scenes::Load("Empty");
        RunFrames(2);
        const std::size_t loaded = Engine::Object::LiveCount();
        MakeTemplates();
        return {framed, loaded};
    }

    std::mt19937 _random;
    Ref<Engine::SceneObject> _monster, _shot;
    std::vector<Ref<UnitAI>> _alive, _held;
    std::vector<Ref<AttackInstance>> _attacks;
    std::vector<Ref<Effect>> _readers;
    std::vector<Ref<Probe>> _probes;
    std::vector<int> _castOnPlayer;
    int _luaSlots = 0;
};

TEST_P(HuskGraphTest, TheDeadReadAsTheyWereAndGoOnceNothingHoldsThem)
{
    // Two first rounds fill what is made once, and what the first scene load takes.
    std::pair<std::size_t, std::size_t> before;
    for (int round = 0; round < 2; ++round) {
        _alive.push_back(Spawn(Units));
        RunFrames(2);
        _readers.push_back(Effect_DB::CloneItem(Computed, _alive[0], player));
        player->AddEffect(Effect_DB::CloneItem(Computed, _alive[0], player));
        WithLua(_alive[0], _alive[0], "keep[k] = a a:SetDestroyCallback(function() return a end)");
        FireFromTheDoomed();
        RunOut();
        LetGoOfAll();
        before = Counts();
    }
    const auto [framedBefore, loadedBefore] = before;

    for (int serial = 0; serial < Units; ++serial)
        _alive.push_back(Spawn(serial));
    RunFrames(2);
    for (int step = 0; step < Steps; ++step) {
        for (int link = Pick(4); link >= 0; --link)
            Link();
        for (int drop = Pick(3); drop > 0; --drop)
            Drop();
        const Shot shot = Chance(15) ? FireFromTheDoomed() : nullptr;
        Moment();
        ExpectTheDeadRead(step);
        if (shot)
            RunOut();
        ExpectTheDeadRead(step);
        if (HasFatalFailure())
            return;
    }

    LetGoOfAll();
    const auto [framed, loaded] = Counts();
    // The first rounds leave a little that only their scene load takes, so the frames may leave less than then.
    EXPECT_LE(framed, framedBefore) << "What the frames freed";
    EXPECT_EQ(loaded, loadedBefore) << "What a scene load freed";
    EXPECT_THAT(TakeLog(Engine::LogKind::Exception), IsEmpty());
    EXPECT_THAT(TakeLog(Engine::LogKind::Error), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Seeds, HuskGraphTest, ::testing::Values(1u, 2u, 3u, 5u, 8u, 13u, 21u, 34u));

} // namespace
} // namespace Testing
