/*
 * Plays the sample game through its real screens, on two displays, by tapping and dragging as a
 * player would. Start copies the sample, sets the display and launches the game against a local
 * web server; the tests then wait for objects by path, tap them and read texts, volumes and levels
 * back. ExpectTidy runs on each new screen to check that its texts fit. The flow goes from the
 * update screen to the menu, its settings and help, and on into the battle.
 */
#include "battle/core/units/UnitTracker.h"
#include "content/audio/AudioManager.h"
#include "engine/device/Screen.h"
#include "engine/media/AudioMixer.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/RectTransformUtility.h"
#include "foundation/boot/AssetsUpdate.h"
#include "foundation/boot/Boot.h"
#include "tests/support/Finger.h"
#include "tests/support/Picture.h"
#include "tests/support/Sample.h"
#include "tests/support/ScriptedTest.h"
#include "ui/richtext/UIHyperText.h"
#include "ui/screens/UIManager.h"

#include <filesystem>
#include <set>

using namespace Engine;
using namespace Testing;

namespace {

struct Display {
    const char* name;
    Vector2Int size;
    Rect safeArea;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to name each instance,
// so a display's name may hold only letters, digits and underscores.
void PrintTo(const Display& display, std::ostream* out)
{
    *out << display.name;
}

/// The sample, published and started as a player would. With KESTRIX_PICTURES set to a folder, each screen that is
/// checked is saved there.
class SampleScreensTest : public ScriptedTest, public ::testing::WithParamInterface<Display> {
public:
    /// `versions` is added to the server's version.txt.
    void Start(const std::string& versions = "")
    {
        // The test works on a copy, so version.txt can be rewritten without touching the sample
        // itself.
        std::filesystem::copy("sample", TempPath("source"), std::filesystem::copy_options::recursive);
        WriteFile("source/version.txt", "Pkg=1\n" + versions);
        // The display is set up before the game starts, so that the first screen is already laid
        // out for it.
        Screen::SetDisplaySize(GetParam().size.x, GetParam().size.y);
        Screen::SetSafeArea(GetParam().safeArea);
        StartGame(TempPath("source"), TempPath("."), server);
    }
    static bool WaitFor(std::string_view path)
    {
        return RunUntil([&] { return static_cast<bool>(SceneObject::Find(path)); });
    }
    // The result of the search is used unchecked, so the object must exist: wait for it first if
    // it may still be loading.
    static Transform& At(std::string_view path) { return SceneObject::Find(path)->GetTransform(); }
    static std::string TextAt(std::string_view path) { return At(path).GetComponent<Text>()->GetText(); }
    static Vector2 OnScreen(const Component& part, Vector2 local)
    {
        return RectTransformUtility::WorldToScreenPoint(UIManager::instance->GetUICamera(),
                                                        part.GetTransform().TransformPoint(Vector3::From(local)));
    }
    static float MasterDecibels() { return *AudioManager::instance->audioMixer->GetFloat("MasterVolume"); }

    /// Waits until a button takes the next tap.
    void Tap(std::string_view path) { finger.Tap(At(path)).Hold(15); }
    void TapLink(std::string_view path)
    {
        const auto text = At(path).GetComponent<UIHyperText>();
        // A link can wrap into several click areas; the middle of the first one is enough. The
        // long hold gives the window time to open, as callers check for it straight away.
        finger.Tap(OnScreen(*text, text->Links().at(0).clickAreas.at(0).Center())).Hold(150);
    }

    /// Every text is whole, and all but the list's lie in the safe area.
    void ExpectTidy(const std::string& name)
    {
        RunFrames();
        Picture::OfScreen();
        for (const Ref<Text>& text : SceneObject::FindAll<Text>()) {
            SCOPED_TRACE(name + ": " + text->Owner().Path());
            const Rect rect = text->GetRectTransform().GetRect();
            // Text that needs more height than its box would be cut off or spill over.
            EXPECT_LE(text->PreferredHeight(), rect.height) << text->GetText();
            // Text without any vertices would be invisible, for instance because its characters
            // have no glyphs.
            EXPECT_TRUE(text->GetText().empty() || text->GetMesh().VertexCount() > 0);
            // Rows of the list may scroll out of the safe area, so only their height and mesh are
            // checked.
            if (text->GetTransform().Parent()->Name().starts_with("RankingRow"))
                continue;
            EXPECT_TRUE(Screen::SafeArea().Contains(OnScreen(*text, rect.Min())));
            EXPECT_TRUE(Screen::SafeArea().Contains(OnScreen(*text, rect.Max())));
        }
    }

    WebServer server{TempPath("server")};
    Finger finger;
};

TEST_P(SampleScreensTest, TheUpdateScreenLeadsToAMenuWithAListAndALink)
{
    Start("Rec=2\nCur=2\nShopURL=https://example.com/store\n");
    ASSERT_TRUE(WaitFor("Dialog"));
    ExpectTidy("dialog");
    // This goes to the finger directly, without the hold that Tap adds, so that the search for the
    // passing hint begins at once.
    finger.Tap(At("Cancel"));
    // Headless frames wait for every download, so none lasts long enough to be reported.
    ASSERT_TRUE(RunUntil([] { return TextAt("Hint") == "loading game"; }));
    SceneObject::FindFirst<AssetsUpdate>()->UpdateProgress("UpdateProgress：12.50M/48.00M", "", "v", 0.26f);
    ExpectTidy("progress");
    EXPECT_THAT(TextAt("Hint"), ::testing::HasSubstr("12.50M"));
    ASSERT_TRUE(WaitFor("Play"));
    RunFrames(5);
    ExpectTidy("menu");

    // The list creates fewer objects than it has entries and reuses them while scrolling. After
    // four drags the first place shown is beyond the number of rows, and yet no row has been
    // added.
    const int rowObjects = At("Rows").ChildCount();
    EXPECT_LT(rowObjects, 20);
    EXPECT_EQ(TextAt("Place"), "1");
    for (int drag = 0; drag < 4; ++drag)
        finger.Press(At("View")).MoveTo(Finger::PointOn(At("Title")), 10).Hold(30).Release();
    EXPECT_GT(Strings::ParseInt(TextAt("Place")), rowObjects);
    EXPECT_EQ(At("Rows").ChildCount(), rowObjects);

    TapLink("HelpLink");
    ASSERT_TRUE(UIManager::instance->IsUIOpen("Help"));
    ExpectTidy("help");
    Tap("Close");
    Tap("Play");
    EXPECT_EQ(Scenes::Active().Name(), "Battle");
    EXPECT_THAT(TakeLog(LogKind::Error), ::testing::IsEmpty());
}

TEST_P(SampleScreensTest, SettingsActAtOnceAndSurviveARestart)
{
    Start();
    ASSERT_TRUE(WaitFor("Play"));
    RunFrames(5);
    std::set<std::string> scores;
    // Thai comes last on purpose of the order: it is the language still set when the game restarts
    // below.
    for (const std::string language : {"de", "ru", "zh_hans", "jp", "en", "th"}) {
        Tap("OpenSettings");
        Tap("Languages/" + language);
        ExpectTidy("settings-" + language);
        Tap("Close");
        // The set refuses a duplicate, so the score must read differently in every language.
        EXPECT_TRUE(scores.insert(TextAt("Score")).second) << language;
        TapLink("HelpLink");
        ExpectTidy("help-" + language);
        Tap("Close");
    }

    Tap("OpenSettings");
    EXPECT_NEAR(MasterDecibels(), 0, 0.01f);
    Tap("Volume");
    EXPECT_NEAR(MasterDecibels(), -20, 0.01f);
    Tap("Sound");
    EXPECT_NEAR(MasterDecibels(), AudioManager::muteVolume, 0.01f);
    Tap("Qualities/1");
    EXPECT_EQ(AppConst::qualityLevel, 1);
    Tap("Close");
    EXPECT_THAT(TakeLog(LogKind::Error), ::testing::IsEmpty());

    // The level in memory is spoilt before the restart, so the 1 found afterwards can only have
    // come from the saved settings.
    AppConst::qualityLevel = 3;
    Boot::ReBoot();
    // Waiting for AssetsUpdate first makes sure the game has really gone back to its start; the
    // Play button of the old menu could otherwise be taken for the new one.
    ASSERT_TRUE(WaitFor("AssetsUpdate") && WaitFor("Play"));
    RunFrames(5);
    ExpectTidy("menu-th");
    EXPECT_EQ(AppConst::qualityLevel, 1);
    EXPECT_EQ(TextAt("Play/Label"), "เล่น");
    Tap("OpenSettings");
    // The sound was switched off before the restart, so this tap switches it on again, and the −20
    // set earlier reappears. Both the mute and the volume beneath it have been kept.
    Tap("Sound");
    EXPECT_NEAR(MasterDecibels(), -20, 0.01f);
}

TEST_P(SampleScreensTest, TheWaveLabelCountsTheBossAmongTheWaves)
{
    Start();
    ASSERT_TRUE(WaitFor("Play"));
    RunFrames(5);
    Tap("Play");
    std::vector<std::string> labels;
    RunUntil(
        [&] {
            // The label is read before the units are destroyed, so a wave is noted before it ends.
            // Comparing with the last entry alone is enough to skip repeats.
            if (const Ref<SceneObject> label = SceneObject::Find("Wave/Label"))
                if (const std::string text = label->GetComponent<Text>()->GetText();
                    !text.empty() && (labels.empty() || labels.back() != text))
                    labels.push_back(text);
            // Destroying a unit may change the list, so the loop runs over a snapshot. The player
            // is spared, and clearing everyone else brings on the next wave.
            for (const Ref<Kestrix::Unit>& unit : Kestrix::UnitTracker::allUnitList.Snapshot())
                if (!unit->IsPlayer())
                    unit->Destroyed(0);
            return labels.size() == 4;
        },
        3000);
    // The boss is the fourth of the four waves but is announced by name. If the frames run out
    // early, the missing labels fail this check.
    EXPECT_THAT(labels, ::testing::ElementsAre("Wave 1 of 4", "Wave 2 of 4", "Wave 3 of 4", "The Warden"));
}

// The second display keeps 60 pixels free at one end and 2400 − 60 − 2200 = 140 at the other, so
// text that ignores the safe area is caught there.
INSTANTIATE_TEST_SUITE_P(Displays, SampleScreensTest,
                         ::testing::Values(Display{"Plain", {720, 1280}, {0, 0, 720, 1280}},
                                           Display{"Notched", {1080, 2400}, {0, 60, 1080, 2200}}),
                         ::testing::PrintToStringParamName());

} // namespace
