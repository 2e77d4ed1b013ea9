/*
 * Feeds small templates, written as JSON in the tests, through bundles and checks the objects that
 * come out. Bundle takes file names with their contents, and Load then hands back handles that are
 * compared for identity, fields and children. Broken input takes two routes: a bundle load gives a
 * null handle and logs the reason, while Json::LoadTemplate throws a ContentError. Probe carries
 * the fields under test and gathers notes that TakeNotes hands over, so a test that reads them
 * calls it once beforehand.
 */
#include "engine/assets/Json.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Probe.h"

namespace Testing {
namespace {

using namespace Engine;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

using AssetsTest = EngineTest;

TEST_F(AssetsTest, ACopyRefersToItselfAndOwnsItsRecords)
{
    const auto bundle = Bundle("things", {{"Other.template.json", "{}"}, {"units/Gate.template.json", R"({
        "position": [1, 2, 3], // a comment
        "components": [{"type": "Testing.Probe", "speed": 3, "mood": ["Angry", "Sleepy"], "tint": "#ff0000",
            "curve": [[0, 0], [2, 4]], "peer": "#Hand", "part": "@Other", "stats": {"power": 9, "source": "Arm"},
            "numbers": [4, 5], "scores": {"z": 1, "a": 2},
            "poked": [{"target": "Arm/Hand", "method": "Note", "argument": "poked"}]}],
        "children": [{"name": "Arm", "children": [{"name": "Hand", "components": [{"type": "Testing.Probe"}]}]}]})"}});
    // The name leaves out the folder, the ending and the capital of units/Gate.template.json and
    // still finds it.
    const auto original = bundle->Load<Probe>("gate");
    ASSERT_TRUE(original);
    // Set on the original so that the zero expected of the copy shows that this field is not
    // carried over.
    original->runTimeOnly = 5;
    EXPECT_EQ(Probe::TakeNotes(), "");

    // A copy of a copy, since live objects serve as templates too.
    const auto copy = Instantiate(Instantiate(original));
    EXPECT_EQ(copy->Name(), "Gate(Clone)(Clone)");
    EXPECT_THAT(copy->GetTransform().Position(), IsNear({1, 2, 3}));
    // The list of names is combined into one value: Angry and Sleepy together make 5.
    EXPECT_EQ(static_cast<int>(copy->mood), 5);
    EXPECT_EQ(copy->tint, Color::Red);
    // The curve runs straight from (0, 0) to (2, 4), so 0.5 gives 1. One that eased in and out
    // would give about 0.63 there.
    EXPECT_FLOAT_EQ(copy->curve.Evaluate(0.5f), 1);
    EXPECT_EQ(copy->runTimeOnly, 0);
    // Entries keep the order of the file; sorted keys would put "a" first.
    EXPECT_EQ(copy->scores.Entries().At(0).first, "z");
    // A reference to another asset still points to that shared asset after copying, while the two
    // references into the object's own children, peer and source, must move to the children of the
    // copy.
    EXPECT_EQ(copy->part, bundle->Load<SceneObject>("Other"));
    EXPECT_EQ(copy->peer, copy->GetTransform().Find("Arm/Hand")->GetComponent<Probe>());
    EXPECT_EQ(copy->stats->source, &copy->GetTransform().GetChild(0).Owner());

    // Changes to the nested record and the list of the copy must not reach the original, so both
    // have to be copied in depth.
    copy->stats->power = 0;
    copy->numbers.Clear();
    EXPECT_EQ(original->stats->power, 9);
    EXPECT_EQ(original->numbers.Count(), 2);
    // The original has a child named Hand too. Renaming the one in the copy lets the note tell
    // which of them the event called.
    copy->peer->Owner().name = "mine";
    Probe::TakeNotes();
    copy->poked(1);
    EXPECT_EQ(Probe::TakeNotes(), "mine.poked");
}

TEST_F(AssetsTest, TemplatesBuildOnAndReferToEachOtherWhicheverLoadsFirst)
{
    // The files form a circle: Huge builds on Big, Big on Base, and Base refers back to Huge. It
    // can be resolved because the last step is a reference and not a copy.
    const Files files{
        {"Base.template.json", R"({"components": [{"type": "Testing.Probe", "part": "@Huge", "speed": 2}],
            "children": [{"name": "Arm"}]})"},
        {"Big.template.json",
         R"({"template": "@things:Base", "components": [{"type": "Testing.Probe", "mood": "Angry"}],
            "children": [{"name": "Arm", "scale": [2, 2, 2]}, {"name": "Leg"}]})"},
        {"Huge.template.json", R"({"template": "@Big", "components": [{"type": "Testing.Probe", "peer": "@Base"}]})"}};
    // Each start enters the circle at another point, so another file is half built when the circle
    // closes.
    for (const char* first : {"Base", "Big", "Huge"}) {
        SCOPED_TRACE(first);
        const auto bundle = Bundle("things", files);
        const auto loadedFirst = bundle->Load<Probe>(first);
        ASSERT_TRUE(loadedFirst);
        EXPECT_EQ(loadedFirst, bundle->Load<Probe>(first));
        const auto base = bundle->Load<Probe>("Base"), huge = bundle->Load<Probe>("Huge");
        EXPECT_EQ(base->part, &huge->Owner());
        // Huge inherits part from Base by way of Big, and so ends up referring to itself.
        EXPECT_EQ(huge->part, &huge->Owner());
        EXPECT_EQ(huge->peer, base);
        EXPECT_EQ(huge->speed, 2);
        EXPECT_EQ(huge->mood, Mood::Angry);
        // Arm is matched by name with the inherited Arm and changed in place, and Leg is added,
        // which gives two children and not three.
        EXPECT_EQ(huge->GetTransform().ChildCount(), 2);
        bundle->Unload(true);
    }
    EXPECT_THAT(TakeLog(LogKind::Error), ElementsAre());
}

TEST_F(AssetsTest, ALoopOfCopiesOrOneBadFileFailsTheWholeCircle)
{
    // Loop would have to contain a copy of itself without end. Base is well formed but refers to
    // Bad, which builds on Base and misspells a field.
    const auto bundle = Bundle(
        "things",
        {{"Loop.template.json", R"({"children": [{"template": "@Loop"}]})"},
         {"Base.template.json", R"({"components": [{"type": "Testing.Probe", "part": "@Bad"}]})"},
         {"Bad.template.json", R"({"template": "@Base", "components": [{"type": "Testing.Probe", "sped": 1}]})"}});
    // Base is tried again after the failures, since a half-built object left behind would make the
    // second load succeed.
    for (const char* name : {"Loop", "Base", "Bad", "Base"})
        EXPECT_FALSE(bundle->Load<SceneObject>(name)) << name;
    EXPECT_TRUE(Logged("Loop.template.json: it contains itself"));
    EXPECT_TRUE(Logged("Bad.template.json: components[0].sped"));
}

TEST_F(AssetsTest, ABadFileNamesThePlaceAndTheReason)
{
    const auto probe = [](std::string fields) {
        return R"({"components": [{"type": "Testing.Probe", )" + fields + "}]}";
    };
    // Each text is paired with a part of the message that it must cause. Places count from zero,
    // so the fault in the second child is reported at children[1].
    const std::pair<std::string, const char*> cases[] = {
        {"{\n\"name\": }", "parse error at line 2"},
        {std::string(5000, '['), "nested too deeply"},
        {"[]", "an object is expected"},
        {R"({"layer": 40})", "layer: There is no layer 40"},
        {R"({"children": [{}, {"nmae": "x"}]})", "children[1].nmae: an object has no such field"},
        {R"({"components": [{"type": "Nope"}]})", "components[0]: there is no type \"Nope\""},
        {probe(R"("sped": 1)"), "components[0].sped: Testing.Probe has no such field"},
        {probe(R"("numbers": [1, "x"])"), "numbers[1]: expected integer, found string"},
        {probe(R"("mood": "Glad")"), "has no constant \"Glad\""},
        {probe(R"("peer": "Nobody")"), "peer: \"Nobody\" names no object"},
        {probe(R"("part": "@Nothing")"), "part: \"@Nothing\" is no Engine.SceneObject"},
        {probe(R"("poked": [{"target": ".", "method": "Gone"}])"), "has no method Gone"},
    };
    for (const auto& [text, reason] : cases)
        EXPECT_THAT(
            [&text = text] { Json::LoadTemplate(text, "Bad.json"); },
            ::testing::ThrowsMessage<ContentError>(::testing::AllOf(HasSubstr("Bad.json: "), HasSubstr(reason))));
}

TEST_F(AssetsTest, ATruncatedBundleIsRefused)
{
    const Bytes whole = AssetBundle::Build("b", {{"a.txt", {1, 2, 3}}, {"b.txt", {4}}});
    // Tries each shorter length, from empty to one byte missing. Each must log exactly one error,
    // so the log ends up with as many entries as the bundle has bytes.
    for (std::size_t length = 0; length < whole.size(); ++length)
        EXPECT_FALSE(AssetBundle::LoadFromMemory(ByteSpan(whole).first(length)));
    EXPECT_EQ(TakeLog(LogKind::Error).size(), whole.size());

    WriteFile("b.bundle", AsText(whole));
    const auto request = AssetBundle::LoadFromFileAsync(TempPath("b.bundle"));
    EXPECT_FALSE(request->IsDone());
    RunFrames();
    ASSERT_TRUE(request->IsDone());
    // The name "B" finds b.txt, whose single byte 4 becomes the text.
    EXPECT_EQ(request->Bundle()->Load<TextAsset>("B")->text, "\4");
}

TEST_F(AssetsTest, UnloadingKeepsOnlyWhatIsStillWanted)
{
    const Files files = {{"A.template.json", R"({"components": [{"type": "Testing.Probe", "peer": "."}]})"},
                         {"B.template.json", "{}"}};
    auto bundle = Bundle("b", files);
    const auto destroyed = bundle->Load<SceneObject>("A");
    bundle->Unload(true);
    // The handle itself was not touched; it tests false because the object behind it was
    // destroyed.
    EXPECT_FALSE(destroyed);

    bundle = Bundle("b", files);
    const auto held = bundle->Load<Probe>("A");
    // Keeps the number and no handle, so nothing in the test holds on to B when unused assets are
    // unloaded.
    const int unusedId = bundle->Load<SceneObject>("B")->InstanceId();
    AssetBundle::UnloadUnusedAssets();
    RunFrames();
    EXPECT_EQ(bundle->Load<Probe>("A"), held);
    // A different number proves that B was dropped and loaded anew, whereas A is still the object
    // that held points to.
    EXPECT_NE(bundle->Load<SceneObject>("B")->InstanceId(), unusedId);

    // Unlike the call with true, this leaves loaded objects alive. A must then survive another
    // sweep through held alone, with its peer intact.
    bundle->Unload(false);
    AssetBundle::UnloadUnusedAssets();
    RunFrames();
    EXPECT_TRUE(Instantiate(held)->peer);
}

TEST_F(AssetsTest, DependenciesAreTransitiveAndSurviveCycles)
{
    const std::string text = R"({"a": "@Art:x", "b": ["@builtin:cube", "@own:y", "@plain"]})";
    // Of the four references one counts, and its bundle name comes back in lower case. Built-in
    // assets, the bundle's own and names without a bundle are left out.
    EXPECT_THAT(AssetBundle::DependenciesOf("own", {{"f.json", {text.begin(), text.end()}}}), ElementsAre("art"));
    const auto manifest = Cast<AssetBundleManifest>(Json::LoadObject(
        R"({"type": "AssetBundleManifest", "dependencies": {"a": ["b"], "b": ["c", "a"]}})", "m.json"));
    // The walk goes from a to b and on to c and back to a. The start is not listed, and c comes
    // before b, which depends on it.
    EXPECT_THAT(manifest->GetAllDependencies("a"), ElementsAre("c", "b"));
}

} // namespace
} // namespace Testing
