#include "foundation/pools/Pool.h"
#include "engine/scene/Scenes.h"
#include "foundation/pools/FXManager.h"
#include "foundation/pools/ListPool.h"
#include "foundation/pools/Singleton.h"
#include "tests/support/Probe.h"
#include "tests/support/Resources.h"
#include "tests/support/ScriptedTest.h"

using Engine::LogKind;
using Engine::SceneObject;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Ne;
using Pools = ObjectPoolManager;

struct Lighthouse : Singleton<Lighthouse> {};
ENGINE_TYPE(Lighthouse, Engine::Component);

struct Spark : Engine::Component {
    void OnEnable() override { Pools::Unspawn(Owner(), 0.5f); }
};
ENGINE_TYPE(Spark, Engine::Component);

namespace {

class PoolTest : public Testing::ScriptedTest {
protected:
    static int Size(int id) { return Pools::instance->poolList[id]->GetTotalObjectCount(); }
    static bool IsParked(const Ref<SceneObject>& object)
    {
        return !object->ActiveSelf() && object->GetTransform().Parent() == Pools::GetOPMTransform();
    }
    void LoadAnotherScene()
    {
        WriteFile("package/scenes/Next.scene.json", R"({"objects": []})");
        Engine::Scenes::Load("Next");
        RunFrames();
    }

    Ref<SceneObject> shot = Template(R"({"name": "Shot"})");
    Ref<SceneObject> spark = Template(R"({"name": "Spark"})");
};

TEST_F(PoolTest, PoolsAreWarmedToTheCountThePresetOrNothing)
{
    EXPECT_EQ(Pools::New(Ref<SceneObject>(), 3), -1);
    EXPECT_EQ(Pools::New(shot, 1001), 0);
    EXPECT_EQ(Size(0), 0);
    Pools::New(shot, 3);
    EXPECT_EQ(Pools::New(shot->GetTransform(), 2), 0);
    EXPECT_EQ(Size(0), 3);

    Pools::Preset("Spark", 5);
    EXPECT_EQ(Pools::New(spark, 20), 1);
    EXPECT_EQ(Size(1), 5);
}

TEST_F(PoolTest, InstancesAreReusedOldestFirstAndDestroyedOnesDropOut)
{
    const auto first = Pools::Spawn(shot, {1, 2, 3}, Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(Size(0), 2);
    EXPECT_TRUE(first->ActiveInHierarchy() && !first->GetTransform().Parent());
    EXPECT_THAT(first->GetTransform().Position(), Testing::IsNear({1, 2, 3}));
    EXPECT_THAT(first->GetTransform().Forward(), Testing::IsNear({1, 0, 0}));

    const auto second = Pools::Spawn(shot), third = Pools::Spawn(shot), fourth = Pools::Spawn(shot);
    for (const auto& returned : {third, second, third, first})
        Pools::Unspawn(returned);
    EXPECT_TRUE(IsParked(third));
    Engine::DestroyNow(second);
    Engine::DestroyNow(fourth);
    EXPECT_EQ(Pools::Spawn(shot), third);
    EXPECT_EQ(Pools::Spawn(shot), first);
    EXPECT_EQ(Size(0), 2);
    EXPECT_THAT(Pools::Spawn(shot), AllOf(Ne(first), Ne(third)));
}

TEST_F(PoolTest, AStrangerIsDestroyedAndAnAbsentTemplateGivesNothing)
{
    const auto early = SceneObject::Create(), stranger = SceneObject::Create();
    Pools::Unspawn(early);
    Pools::Clear(shot);
    Pools::ClearAll();
    Pools::New(shot, 1);
    Pools::Unspawn(stranger);
    RunFrames();
    EXPECT_FALSE(early || stranger);
    EXPECT_TRUE(Eval<bool>("ObjectPoolManager.Spawn(nil, 0) == nil"));
    EXPECT_TRUE(Logged("NullReferenceException: obj unspecified"));
}

TEST_F(PoolTest, TheObjectThatHoldsThePoolsCannotBePooled)
{
    EXPECT_THROW(ObjectPoolManager::New(Ref<Engine::SceneObject>(ObjectPoolManager::GetOPMTransform()->Owner()), 20),
                 std::invalid_argument);
}

TEST_F(PoolTest, TimedReturnsCountGameTimeAndBelongToOneHandOut)
{
    Pools::New(shot, 1);
    const auto instance = Pools::Spawn(shot, 1.5f);
    Engine::Time::SetScale(0);
    RunSeconds(2);
    Engine::Time::SetScale(1);
    RunSeconds(1.4f);
    EXPECT_FALSE(IsParked(instance));
    RunSeconds(0.2f);
    EXPECT_TRUE(IsParked(instance));

    Pools::Spawn(shot, 1);
    Pools::Unspawn(instance, 0.5f);
    Pools::Unspawn(instance);
    ASSERT_EQ(Pools::Spawn(shot, 0), instance);
    RunSeconds(2);
    EXPECT_FALSE(IsParked(instance));

    Pools::Unspawn(instance, 0);
    EXPECT_FALSE(IsParked(instance));
    RunFrames();
    EXPECT_TRUE(IsParked(instance));
}

TEST_F(PoolTest, ADelayedDestroyCountsGameTimeAndSparesAnInstanceHandedOutAnewOrParked)
{
    Pools::New(shot, 3);
    const auto reused = Pools::Spawn(shot), doomed = Pools::Spawn(shot), parked = Pools::Spawn(shot);
    const std::uint64_t firstHandOut = Pools::HandOutOf(reused);
    EXPECT_LT(firstHandOut, Pools::HandOutOf(doomed));
    EXPECT_EQ(Pools::HandOutOf(SceneObject::Create("Stranger")), 0u);
    Pools::DestroyLater(reused, 0.5f);
    Pools::DestroyLater(doomed, 0.5f);
    Pools::Unspawn(reused);
    ASSERT_EQ(Pools::Spawn(shot), reused);
    EXPECT_LT(firstHandOut, Pools::HandOutOf(reused));
    // Parked, it is the pool's again.
    Pools::DestroyLater(parked, 0.5f);
    Pools::Unspawn(parked);

    Engine::Time::SetScale(0);
    RunSeconds(1);
    Engine::Time::SetScale(1);
    RunSeconds(0.4f);
    EXPECT_TRUE(doomed);
    RunSeconds(0.2f);
    EXPECT_FALSE(doomed);
    EXPECT_TRUE(reused);
    EXPECT_FALSE(IsParked(reused));
    EXPECT_TRUE(parked);
    EXPECT_TRUE(IsParked(parked));
}

// Whatever the order, an instance that is to be destroyed stays out of the pool: the next holder would lose it.
TEST_F(PoolTest, AnInstanceWhoseDestroyIsPendingIsNeitherParkedNorHandedOut)
{
    const auto flare = Template(R"({"name": "Flare", "components": [{"type": "Testing.Probe"}]})");
    const struct {
        const char* what;
        const char* script; ///< With `doomed` handed out; it may take `fresh` itself.
        float then;         ///< Seconds before `fresh` is taken.
    } cases[] = {
        {"destroyed, then given back", "Destroy(doomed) Unspawn(doomed)", 0},
        {"given back, then destroyed", "Unspawn(doomed) Destroy(doomed)", 0},
        {"destroyed later, then given back", "Destroy(doomed, 0.5) Unspawn(doomed)", 0.2f},
        {"given back in time, then destroyed later", "Unspawn(doomed, 0.1) Destroy(doomed, 0.5)", 0.2f},
        {"spawned for a lifetime, then destroyed later",
         "Unspawn(doomed) doomed = Spawn(flare, 0.1) Destroy(doomed, 0.5)", 0.2f},
        {"destroyed now, given back by its own callback",
         "OnDestroy = function() Unspawn(doomed) fresh = Spawn(flare) end SceneObject.DestroyNow(doomed)", 0},
    };
    SetGlobal("flare", flare);
    RunLua(R"(
        Spawn, Unspawn = ObjectPoolManager.Spawn, ObjectPoolManager.Unspawn
        Destroy = SceneObject.Destroy)");
    // One parked instance, which each case takes first.
    Pools::New(flare, 1);
    for (const auto& [what, script, then] : cases) {
        RunLua("doomed, fresh, OnDestroy = Spawn(flare), nil, nil");
        Eval<Ref<SceneObject>>("doomed")->GetComponent<Testing::Probe>()->hook = [this](const std::string& note) {
            if (note == "destroy")
                RunLua("if OnDestroy then OnDestroy() end");
        };
        RunLua(script);
        RunSeconds(then);
        RunLua("fresh = fresh or Spawn(flare)");
        RunSeconds(1);
        EXPECT_FALSE(Eval<Ref<SceneObject>>("doomed")) << what;
        const auto fresh = Eval<Ref<SceneObject>>("fresh");
        EXPECT_TRUE(fresh && fresh->ActiveInHierarchy()) << what;
        EXPECT_TRUE(Eval<bool>("fresh ~= doomed")) << what;
        Pools::Unspawn(fresh);
    }
}

TEST_F(PoolTest, AnInstanceMayTimeItsOwnReturnWhetherNewOrReused)
{
    const auto spark = Template(R"({"components": [{"type": "Spark"}]})");
    Pools::New(spark, 1);
    RunSeconds(0.3f);
    const auto reused = Pools::Spawn(spark), fresh = Pools::Spawn(spark);
    RunSeconds(0.4f);
    EXPECT_FALSE(IsParked(reused) || IsParked(fresh));
    RunSeconds(0.2f);
    EXPECT_TRUE(IsParked(reused));
    EXPECT_TRUE(IsParked(fresh));
}

TEST_F(PoolTest, AClearedPoolKeepsItsIdUntilAllAreCleared)
{
    const auto out = Pools::Spawn(shot);
    Pools::Clear(shot);
    RunFrames();
    EXPECT_FALSE(out);
    EXPECT_EQ(Pools::GetOPMTransform()->ChildCount(), 0);
    EXPECT_EQ(Pools::instance->GetPoolID(nullptr), -1);
    EXPECT_EQ(Pools::New(shot, 1), 1);
    Pools::ClearAll();
    EXPECT_EQ(Pools::New(spark, 1), 0);

    Pools::Preset("Shot", 4);
    LoadAnotherScene();
    EXPECT_EQ(Pools::New(shot, 1), 0);
    EXPECT_EQ(Size(0), 4);
}

TEST_F(PoolTest, ScriptsGetBackTheKindOfObjectThatTheyGave)
{
    SetGlobal("shot", shot);
    RunLua(R"(
        assert(ObjectPoolManager.New(shot, 1) == 0)
        local transform = ObjectPoolManager.Spawn(shot.transform, Vector3(0, 0, 7), Quaternion.identity, -1)
        assert(transform.position.z == 7)
        ObjectPoolManager.Unspawn(transform)
        assert(ObjectPoolManager.Spawn(shot, 0) == transform.sceneObject))");
}

TEST_F(PoolTest, AWarmPoolAllocatesNothing)
{
    const auto cycle = [&] {
        for (int i = 0; i < 20; ++i) {
            Pools::Spawn(shot, 0.05f);
            RunFrames();
        }
    };
    Pools::New(shot, 10);
    cycle();
    const Testing::AllocationCounter allocations;
    cycle();
    EXPECT_EQ(allocations.Count(), 0);
}

TEST_F(PoolTest, EffectsArePooledByNameAndOutliveTheirScenesCacheRoot)
{
    Testing::ProvideResources({{"Flash.template.json", "{}"}});
    Engine::Scenes::KeepAcrossLoads(ResourceManager::instance->Owner());
    Actor::FXManager& effects = Actor::FXManager::Inst();
    EXPECT_FALSE(effects.Spawn("Missing"));
    EXPECT_TRUE(Logged("<FXManager> 检查是否未加入ResMap：Missing"));

    const auto first = effects.Spawn("Flash"), second = effects.Spawn("Flash");
    EXPECT_EQ(second->name, "Flash");
    effects.DeSpawn(second);
    effects.DeSpawn(second);
    EXPECT_FALSE(second->ActiveSelf());
    EXPECT_EQ(second->GetTransform().Parent()->Name(), "PoolCacheRoot");
    EXPECT_EQ(effects.Spawn("Flash"), second);
    EXPECT_THAT(effects.Spawn("Flash"), AllOf(Ne(first), Ne(second)));

    LoadAnotherScene();
    const auto fresh = effects.Spawn("Flash");
    EXPECT_TRUE(fresh && fresh->ActiveInHierarchy());
    effects.Clear();
    EXPECT_FALSE(fresh);
}

TEST_F(PoolTest, AnEffectWhoseDestroyIsPendingIsNotParked)
{
    Testing::ProvideResources({{"Flash.template.json", "{}"}});
    Actor::FXManager& effects = Actor::FXManager::Inst();
    const auto doomed = effects.Spawn("Flash");
    Engine::Destroy(doomed, 0.2f);
    effects.DeSpawn(doomed);
    const auto fresh = effects.Spawn("Flash");
    RunSeconds(0.3f);
    EXPECT_FALSE(doomed);
    EXPECT_TRUE(fresh && fresh->ActiveInHierarchy());
}

TEST_F(PoolTest, AListReleasedTwiceIsHandedOutOnce)
{
    List<int> list = ListPool<int>::Get();
    list.Add(1);
    ListPool<int>::Release(list);
    ListPool<int>::Release(list);
    EXPECT_THAT(TakeLog(LogKind::Error), ElementsAre(HasSubstr("already released to pool")));
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_TRUE(ListPool<int>::Get() == list);
    EXPECT_FALSE(ListPool<int>::Get() == list);
}

TEST_F(PoolTest, ASingletonAdoptsOneInstanceAndReplacesSeveral)
{
    const auto adopted = Make<Lighthouse>();
    EXPECT_EQ(Lighthouse::Instance(), adopted);
    EXPECT_EQ(adopted->Name(), "Singleton_Lighthouse");
    LoadAnotherScene();
    EXPECT_FALSE(adopted);

    const auto one = Make<Lighthouse>(), other = Make<Lighthouse>();
    const auto made = Lighthouse::Instance();
    RunFrames();
    EXPECT_FALSE(one || other);
    LoadAnotherScene();
    EXPECT_EQ(Lighthouse::GetInstance(), made);
    made->Destory();
    RunFrames();
    EXPECT_FALSE(made);
    EXPECT_TRUE(Lighthouse::Instance());
}

} // namespace
