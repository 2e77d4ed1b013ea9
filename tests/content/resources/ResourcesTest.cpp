/*
 * Checks how resources are found by key, loaded with the bundles they need, and let go again. A
 * key leads through a resource map to a bundle and a path; the bundle is loaded together with its
 * dependencies and charged to the module that asked. A bundle whose last module has gone counts
 * down in ticks before it is unloaded, so the tests run frames and then look at the loaded
 * bundles. Failed loads answer null, and the error log tells the reasons apart.
 */
#include "tests/support/Resources.h"
#include "content/resources/ResourceMap.h"
#include "engine/core/Files.h"
#include "engine/scene/Scenes.h"
#include "tests/support/ScriptedTest.h"

namespace {

using Engine::AssetBundle;
using Engine::LogKind;
using Engine::SceneObject;
using Engine::TextAsset;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

/// "base/shop" needs "base/common", which needs "base/deep", which in turn needs "base/common".
class Resources : public Testing::ScriptedTest {
public:
    // Builds a template with one child taken from the referenced template; such references are
    // what make the bundles depend on each other.
    static std::string Needing(const std::string& reference)
    {
        return R"({"children": [{"template": "@)" + reference + R"("}]})";
    }
    /// Without the manifest's.
    static std::vector<std::string> LoadedBundles()
    {
        std::vector<std::string> names;
        for (const Ref<AssetBundle>& bundle : AssetBundle::Loaded())
            if (bundle->name != "assetbundle")
                names.push_back(bundle->name);
        return names;
    }
    // Seven frames count as one tick of the countdown.
    static void RunTicks(int ticks) { RunFrames(ticks * 7); }
    Ref<TextAsset> LoadText(const std::string& module, const std::string& key = "Note")
    {
        return manager->LoadObject<TextAsset>(key, module);
    }

    // Made anew for each test. Frame to Dot and Loop to Plain close a cycle between base/common
    // and base/deep, which loading has to survive. Spark is the one template here that carries a
    // ResModuleUtility itself.
    const Ref<ResourceManager> manager = Testing::ProvideBundles({
        {"base/shop",
         {{"Shop.template.json", Needing("base/common:Frame")}, {"Arena.scene.json", R"({"objects": []})"}}},
        {"base/common", {{"Frame.template.json", Needing("base/deep:Dot")}, {"Plain.template.json", "{}"}}},
        {"base/deep", {{"Dot.template.json", "{}"}, {"Loop.template.json", Needing("base/common:Plain")}}},
        {"base/texts", {{"Note.txt", "hello"}}},
        {"fx/spark", {{"Spark.template.json", R"({"components": [{"type": "ResModuleUtility"}]})"}}},
    });
};

TEST(ResourceMap, ParsesLinesAsTheToolsWriteThem)
{
    // A carriage return is dropped, blank lines and lines of a single field are skipped, the first
    // of two equal keys wins, and the path is taken only from a line of exactly three fields. So
    // two and four both end up with an empty path, the latter because its trailing tab makes a
    // fourth field.
    const ResourceMap map = ResourceMap::Parse("a\tab\tpath\r\n\nlonely\ntwo\tb2\nfour\tb4\tp\t\na\tlater\tlater\n");
    EXPECT_EQ(map.Find("a")->abName + map.Find("a")->path, "abpath");
    EXPECT_EQ(map.Find("two")->abName + map.Find("two")->path, "b2");
    EXPECT_EQ(map.Find("four")->abName + map.Find("four")->path, "b4");
    EXPECT_FALSE(map.Find("lonely"));
}

TEST_F(Resources, LoadsByKeyWithAllDependencies)
{
    const Ref<SceneObject> shop = manager->LoadAsset<SceneObject>("Shop", ResType::Prefab, "m");
    EXPECT_EQ(shop->GetTransform().GetChild(0).GetChild(0).Name(), "Dot");
    EXPECT_THAT(LoadedBundles(), UnorderedElementsAre("base/shop", "base/common", "base/deep"));
    EXPECT_TRUE(manager->LoadAsset<SceneObject>("BASE/Shop", "Dot", "m"));
    EXPECT_EQ(manager->GetResABNameInObj("Note"), "base/texts/Note.txt");
    EXPECT_THAT(TakeLog(LogKind::Error), IsEmpty());
}

TEST_F(Resources, FailuresAreLoggedAndAnswerNull)
{
    // Twelve loads leave two errors, one for sprite and one for obj: a key already reported as
    // absent is not reported again.
    for (int i = 0; i < 3; ++i)
        for (const int type : {0, 1, 3, 4})
            EXPECT_FALSE(manager->LoadAsset<Engine::Object>("Gone", type, "m"));
    EXPECT_FALSE(manager->LoadAsset<Engine::Object>("Quiet", 3, "m", true));
    EXPECT_FALSE(LoadText(""));
    // The key exists but names a text, so the load fails only after the bundle has been found.
    EXPECT_FALSE(manager->LoadObject<SceneObject>("Note", "m"));
    EXPECT_FALSE(manager->LoadAssetBundle("../../package/kiv2/x", "m"));
    manager->Unmount("fx");
    EXPECT_FALSE(ResModuleUtility::LoadPrefabWithRMU("Spark"));
    EXPECT_THAT(TakeLog(LogKind::Error),
                ElementsAre(HasSubstr("映射表中没有这个资源：Gone，类型为：sprite"), HasSubstr("Gone，类型为：obj"),
                            HasSubstr("load asset must provide modulename. Note"),
                            HasSubstr("cannot find asset in ab. assetName:Note abName:base/texts"),
                            HasSubstr("load ab file failed. ../"), HasSubstr("load ab file failed. fx/spark")));

    // The earlier failure is not remembered: with the files mounted again the same call succeeds.
    manager->Mount("fx");
    EXPECT_TRUE(ResModuleUtility::LoadPrefabWithRMU("Spark"));
    AppConst::resourceMode = 0;
    EXPECT_FALSE(LoadText("m"));
    EXPECT_TRUE(Logged("this mode only valid in editor."));
}

TEST_F(Resources, ABundleGoesTenTicksAfterItsLastModule)
{
    manager->AddModuleRef("a");
    // Two references, so the first DelModuleRef keeps the module. The module called unreferenced
    // has none and goes with UnloadUnusedModule.
    manager->AddModuleRef("a");
    const Ref<TextAsset> note = LoadText("a");
    LoadText("unreferenced");
    EXPECT_FALSE(manager->DelModuleRef("nobody"));
    manager->UnloadUnusedModule();
    manager->DelModuleRef("a");
    RunTicks(12);
    EXPECT_TRUE(note && manager->ContainModule("a") && !manager->ContainModule("unreferenced"));

    // With its last reference gone, the bundle starts its ten ticks. The load for third after five
    // of them returns the same object and stops the countdown, as the next twelve ticks show.
    // OnModuleDestroy starts it afresh: 8 ticks leave the note, 8 + 2 take it, and the Ref to it
    // then reads as null.
    manager->DelModuleRef("a");
    RunTicks(5);
    EXPECT_EQ(LoadText("third"), note);
    RunTicks(12);
    manager->OnModuleDestroy("third");
    RunTicks(8);
    EXPECT_TRUE(note);
    RunTicks(2);
    EXPECT_FALSE(note);
    EXPECT_THAT(AssetBundle::Loaded(), testing::SizeIs(1));
}

TEST_F(Resources, PinnedBundlesStayEvenWhenTheyWereCountingDown)
{
    const Ref<TextAsset> note = LoadText("a");
    manager->OnModuleDestroy("a");
    // Pinning wins over the countdown already under way and over the explicit unload that follows.
    manager->AddPreLoadAsset("Note", ResType::Object);
    RunTicks(12);
    manager->UnloadAssetBundle("base/texts", true);
    EXPECT_TRUE(note);

    manager->ClearPreList();
    // With false the bundle goes but the objects loaded from it stay, so the note outlives its
    // bundle.
    manager->UnloadAssetBundle("base/texts", false);
    EXPECT_TRUE(note && LoadedBundles().empty());
    manager->UnloadAssetBundle("base/texts", false);
    EXPECT_TRUE(Logged("UnloadAB failed, ab not loaded! base/texts"));
}

TEST_F(Resources, OverlappingLoadsShareOneLoadOfEachBundle)
{
    std::vector<std::string> arrived;
    const auto note = [&](const std::string& key, Ref<SceneObject> loaded) { arrived.push_back(key + loaded->name); };
    // The key serves as module name too. All of these need base/common and base/deep, so four
    // requests meet on the same two bundles.
    for (const char* key : {"Shop", "Shop", "Loop", "Frame"})
        manager->LoadPrefabAsyn(key, note, key);
    EXPECT_THAT(arrived, IsEmpty());
    RunFrames();
    // A load that has to answer at once cuts in while the others are still under way, and must not
    // cost them their results.
    EXPECT_TRUE(manager->LoadAsset<SceneObject>("Shop", ResType::Prefab, "now"));
    RunFrames(6);
    EXPECT_THAT(arrived, UnorderedElementsAre("ShopShop", "ShopShop", "LoopLoop", "FrameFrame"));
    EXPECT_THAT(LoadedBundles(), testing::SizeIs(3));

    manager->LoadPrefabAsyn("Spark", note, "m");
    // Spark is unloaded before its load has finished. No module holds a reference, so all of them
    // are dropped, and eleven ticks later nothing may be left, the late bundle included.
    manager->UnloadAssetBundle("fx/spark");
    manager->UnloadUnusedModule();
    RunTicks(11);
    EXPECT_THAT(LoadedBundles(), IsEmpty());
    EXPECT_THAT(TakeLog(LogKind::Error), IsEmpty());
}

TEST_F(Resources, SceneActionsRunEvenWhenTheBundleFails)
{
    RunLua(R"(done = {}
              for _, key in ipairs{"Arena", "Nowhere"} do
                  ResourceManager.instance:LoadSceneABAsync(key, function(name) done[#done + 1] = name end, "m")
              end)");
    RunFrames(5);
    // Nowhere has no bundle to wait for, so its function runs first although it was asked for
    // second.
    EXPECT_EQ(Eval<std::string>("table.concat(done, ' ')"), "Nowhere Arena");
    Engine::Scenes::Load("Arena");
    RunFrames();
    EXPECT_EQ(Engine::Scenes::Active().Name(), "Arena");
}

TEST_F(Resources, InstancesOfATemplateShareItsModule)
{
    const Ref<SceneObject> first = ResModuleUtility::LoadPrefabWithRMU("Spark", true);
    const Ref<SceneObject> second = ResModuleUtility::LoadPrefabWithRMU("Spark", true);
    EXPECT_EQ(first->name, "Spark");
    EXPECT_EQ(Make<ResModuleUtility>("A(Clone)(Clone)  ")->moduleName, "A");
    // Destroying one instance must not release the module while the other lives; the countdown
    // starts with the second.
    Engine::Destroy(first);
    RunTicks(12);
    EXPECT_THAT(LoadedBundles(), ElementsAre("fx/spark"));
    Engine::Destroy(second);
    RunTicks(11);
    EXPECT_THAT(LoadedBundles(), IsEmpty());

    // Dot carries no ResModuleUtility. The third argument lets it pass all the same, the plain
    // call refuses it, and an instance made with the second argument gets the component added.
    EXPECT_TRUE(ResModuleUtility::LoadPrefabWithRMU("Dot", false, true));
    EXPECT_FALSE(ResModuleUtility::LoadPrefabWithRMU("Dot"));
    EXPECT_TRUE(Logged("需要在预制体Dot上挂载ResModuleUtility脚本！"));
    EXPECT_EQ(ResModuleUtility::LoadPrefabWithRMU("Dot", true)->GetComponent<ResModuleUtility>()->moduleName, "Dot");
}

TEST_F(Resources, PreloadingReportsEachItemAndOutlivesDamage)
{
    const std::string path = AppConst::resourcesPath + "fx";
    // One flipped bit at the end of the file is enough to make the bundle fail; mounting again
    // makes the changed file the one that is read.
    Engine::Bytes damaged = *Engine::Files::Read(path);
    damaged.back() ^= 1;
    Engine::Files::Replace(path, damaged);
    manager->Unmount("fx");
    manager->Mount("fx");

    RunLua(R"(steps = {}
              for _, item in ipairs{{"Shop", 2}, {"Gone", 2}, {"Spark", 2}, {"Note", 3}} do
                  ResModuleUtility.AddPreLoadAsset(item[1], item[2])
              end
              count = ResModuleUtility.StartPreLoad(function(i) steps[#steps + 1] = i end,
                  function() steps[#steps + 1] = "done " .. ResModuleUtility.PreLoadCount() end, true))");
    // Nothing has been reported yet, and the count is 3 for four items because Gone is not a known
    // key. Spark does count: its damaged bundle still gives a step, so the progress reaches its
    // end.
    EXPECT_EQ(Eval<int>("count + #steps"), 3);
    RunFrames(12);
    EXPECT_EQ(Eval<std::string>("table.concat(steps, ' ')"), "1 2 3 done 3");
    EXPECT_EQ(manager->PreLoadCount(), 0);
    EXPECT_THAT(LoadedBundles(), UnorderedElementsAre("base/shop", "base/common", "base/deep", "base/texts"));
    EXPECT_TRUE(Logged("load ab async failed. fx/spark"));
}

TEST_F(Resources, TheQueueMakesOneHiddenInstanceAFrame)
{
    Engine::Transform& parent = SceneObject::Create("Parent")->GetTransform();
    std::optional<ResourceManager::Templates> result;
    // The callback that started the queue is called with the templates of everything queued
    // meanwhile. Those of the three later adds must not run, and fail the test if they do.
    manager->InstantiateQueueAdd(
        "Dot", parent, [&](auto templates) { result = templates; }, "m");
    for (const char* key : {"Gone", "Plain", "Dot"})
        manager->InstantiateQueueAdd(
            key, parent, [](auto) { ADD_FAILURE(); }, "m");
    for (int frame = 0; frame < 20 && !result; ++frame) {
        const int before = parent.ChildCount();
        RunFrames();
        EXPECT_LE(parent.ChildCount(), before + 1);
    }
    ASSERT_EQ(parent.ChildCount(), 3);
    EXPECT_EQ(parent.GetChild(1).Name(), "Plain");
    EXPECT_EQ(parent.GetChild(1).LocalScale(), Vector3());
    ASSERT_TRUE(result);
    // Three children but two templates: Dot was queued twice, and Gone gives neither.
    EXPECT_EQ(result->Count(), 2);
    EXPECT_TRUE((*result)["Dot"]->IsTemplate());
}

TEST_F(Resources, UnloadUnusedReportsOnlyToThoseWhoAskForProgress)
{
    RunLua(R"(calls = ""
              ResModuleUtility.UnloadUnused(nil, function() calls = calls .. "never" end)
              ResModuleUtility.UnloadUnused(function() calls = calls .. "p" end, function() calls = calls .. "f" end))");
    RunFrames(4);
    EXPECT_EQ(Eval<std::string>("calls"), "pf");
}

TEST_F(Resources, DownloadedVideosFailCleanlyAndAreReleasedTogether)
{
    WriteFile("data/vids/broken", "no bundle");
    // A bundle without assets loads but has no video to play, so the call fails and yet the bundle
    // shows up as added. The names given below are looked up in lower case.
    WriteFile("data/vids/intro", Engine::AsText(AssetBundle::Build("intro", {})));
    manager->SnapshotAliveAssetBundleNames();
    for (const char* name : {"Missing", "Missing", "Broken", "Intro"})
        EXPECT_FALSE(manager->PlayVideoFromDownLoad(name));
    EXPECT_THAT(TakeLog(LogKind::Error), testing::Contains(HasSubstr("找不到 video :missing")).Times(2));
    manager->DiffAliveAssetBundles();
    EXPECT_TRUE(Logged("<color=#90EE90><ResourceManager> added ab abName:intro</color>"));

    manager->SnapshotAliveAssetBundleNames();
    manager->ClearAllVideoDownLoad();
    RunTicks(11);
    manager->DiffAliveAssetBundles();
    EXPECT_TRUE(Logged("<color=#FFC0CB><ResourceManager> moved ab abName:intro</color>"));
}

TEST_F(Resources, WithoutUpdatesItReadsEditorMapsAndPlainFiles)
{
    const Ref<TextAsset> note = LoadText("m");
    Engine::DestroyNow(manager);
    EXPECT_FALSE(note);
    EXPECT_THAT(AssetBundle::Loaded(), IsEmpty());

    AppConst::updateHost = "";
    AppConst::encryptRes = 0;
    // Notes and the file notes differ in case and must still meet. The entry without a path has to
    // load null without an error.
    WriteFile("Library/resmap/resmap_obj.txt", "Note\tNotes\tpath\nPathless\tnotes");
    WriteFile("package/kiv2/notes", Engine::AsText(AssetBundle::Build("notes", {{"Note.txt", {'!'}}})));
    const Ref<ResourceManager> plain = Make<ResourceManager>();
    plain->OnInit();
    EXPECT_TRUE(Logged("Cannot Load ResMap"));
    TakeLog(LogKind::Error);
    EXPECT_FALSE(plain->LoadObject<TextAsset>("Pathless", "m"));
    EXPECT_EQ(plain->LoadObject<TextAsset>("Note", "m")->text, "!");
    EXPECT_THAT(TakeLog(LogKind::Error), IsEmpty());

    AppConst::encryptRes = 1;
    plain->Deinit();
    EXPECT_FALSE(plain->LoadAssetBundle("base/texts", "m"));
    EXPECT_TRUE(Logged("load ab file failed. base/texts"));
}

} // namespace
