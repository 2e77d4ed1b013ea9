/*
 * Drives three animated displays, a counting number, a random roll and a spinning reel, and
 * compares what they show. The fixture fixes the frame time, so a number of frames stands for a
 * known span. Objects are spawned from JSON, started and then stepped between expectations. The
 * steps add up, so a frame added early in a test shifts the values expected later.
 */
#include "content/audio/AudioManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"
#include "render/displays/AnimNumber.h"
#include "render/displays/RandomRoll.h"
#include "render/displays/RandomTurntable.h"
#include "tests/support/MediaFiles.h"
#include "tests/support/Resources.h"
#include "ui/modules/UIMod.h"
#include "ui/text/UIText.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;
namespace Time = Engine::Time;

namespace {

/// Frames of a quarter of a second.
class DisplaysTest : public Testing::EngineTest {
protected:
    DisplaysTest() { Time::SetFixedFrameTime(0.25f); }

    static Ref<AnimNumber> Number()
    {
        return Spawn(R"({"rect": {}, "components": [{"type": "UIText", "fontIndex": ""},
            {"type": "AnimNumber", "limitValue": "/9"}]})")
            ->GetComponent<AnimNumber>();
    }
    /// Three items with a pitch of 100; the second has no height of its own.
    static Ref<RandomTurntable> Reel()
    {
        return Spawn(R"({"rect": {}, "components": [{"type": "VerticalLayoutGroup", "spacing": 20},
            {"type": "RandomTurntable", "LayoutGroup": ".", "transformList": ["A", "B", "C"], "CylinderNum": 1}],
            "children": [{"name": "A", "rect": {"sizeDelta": [80, 80]}}, {"name": "B", "rect": {"sizeDelta": [5, 0]}},
                         {"name": "C", "rect": {"sizeDelta": [80, 80]}}]})")
            ->GetComponent<RandomTurntable>();
    }
    static std::vector<float> Heights(const Ref<RandomTurntable>& reel)
    {
        std::vector<float> heights;
        for (const auto& item : reel->transformList)
            heights.push_back(item->LocalPosition().y);
        return heights;
    }
};

TEST_F(DisplaysTest, NumbersAreShortenedByBand)
{
    const auto number = Number();
    // Digits below the band are cut off, not rounded: 999'999'999 gives 999999K. Negative numbers
    // stay whole. The last pair sits at 1e12 as a float holds it, 999'999'995'904, so one less
    // still counts in M.
    const std::pair<std::int64_t, const char*> cases[] = {{-5'000'000, "-5000000/9"}, {999'999, "999999/9"},
                                                          {1'000'000, "1000K/9"},     {999'999'999, "999999K/9"},
                                                          {1'000'000'000, "1000M/9"}, {999'999'995'903, "999999M/9"},
                                                          {999'999'995'904, "999B/9"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(number->FormatNum(value), text);
}

TEST_F(DisplaysTest, CountFollowsItsCurveAndEndsOnTheTarget)
{
    const auto number = Number();
    const auto text = number->GetComponent<UIText>();
    number->Play(-2'000'000'000, 2'000'000'000);
    // Four billion over four quarter-second frames moves by 1'000'000'000 a frame. The value below
    // zero stays in full while the same amount above it reads 1000M.
    for (const char* shown : {"-1000000000/9", "0/9", "1000M/9", "2000M/9"}) {
        RunFrames();
        EXPECT_EQ(text->GetText(), shown);
    }

    // Scaled time stands still from here on. A duration of 0 still lands on the target in the next
    // frame, while a negative one leaves the earlier text, so 8 is not shown.
    Time::SetScale(0);
    number->duration = 0;
    number->Play(1, 7);
    RunFrames();
    EXPECT_EQ(text->GetText(), "7/9");
    number->duration = -1;
    number->Play(1, 8);
    RunFrames();
    EXPECT_EQ(text->GetText(), "7/9");
}

TEST_F(DisplaysTest, RollShowsItsResultForASecond)
{
    const auto roll = Spawn(R"({"active": false, "rect": {}, "components": [{"type": "Text", "text": "old"},
        {"type": "RandomRoll", "_resultText": ".", "_rollText": "Count"}],
        "children": [{"name": "Count", "rect": {}, "components": [{"type": "Text"}]}]})")
                          ->GetComponent<RandomRoll>();
    // The object starts inactive, and StartRoll has to wake it. The old text is gone after one
    // second, the result is there after two, and a frame later the object is off.
    roll->StartRoll(-42);
    RunFrames(4);
    EXPECT_EQ(roll->_resultText->GetText(), "");
    RunFrames(4);
    EXPECT_EQ(roll->_resultText->GetText(), "-42");
    EXPECT_TRUE(roll->Owner().ActiveSelf());
    RunFrames();
    EXPECT_FALSE(roll->Owner().ActiveSelf());

    roll->Owner().SetActive(true);
    // Run directly as a sequence, Roll counts frames and not seconds: 29 frames read 29, and the
    // next one brings the result.
    roll->StartSequence(roll->Roll(6));
    RunFrames(29);
    EXPECT_EQ(roll->_rollText->GetText(), "29");
    RunFrames();
    EXPECT_EQ(roll->_rollText->GetText() + roll->_resultText->GetText(), "06");
}

TEST_F(DisplaysTest, ReelSpinsOnTheRealClockAndRecyclesOneItemAFrame)
{
    for (const bool upwards : {true, false}) {
        const auto reel = Reel();
        Time::SetScale(0);
        reel->Direction = upwards;
        reel->StartShow = 1;
        // The callback destroys the reel that is calling it, so the turn must not touch its object
        // afterwards.
        reel->StartTurn(2, [&] { Engine::DestroyNow(reel->Owner()); });
        // A layout group left on would put the items back in their places during the turn. The
        // second item also takes on 80 by 80, which keeps the pitch even.
        EXPECT_FALSE(reel->LayoutGroup->Enabled());
        EXPECT_THAT(Heights(reel), ElementsAre(0, -100, -200));
        EXPECT_EQ(reel->transformList[1]->Size(), (Vector2{80, 80}));

        RunFrames(2);
        // The item that leaves one end goes one pitch beyond the other. Upwards, the first moves
        // from 0 to -300, below -200; downwards, the last moves from -200 to 100.
        EXPECT_THAT(Heights(reel), upwards ? ElementsAre(-300, -100, -200) : ElementsAre(0, -100, 100));
        RunFrames(10);
        EXPECT_FLOAT_EQ(reel->GetTransform().LocalPosition().y, upwards ? 40 + 700 + 300 : -(-40 + 500 + 300));
        EXPECT_TRUE(reel->IsStart);
        RunFrames();
        EXPECT_FALSE(reel);
    }
}

TEST_F(DisplaysTest, ReelSoundsThroughItsModule)
{
    Testing::ProvideResources({{"spin.wav", Testing::WavTone(1)}});
    Spawn(R"({"components": [{"type": "AudioSource"}, {"type": "AudioSource"}, {"type": "AudioManager"}]})");
    const auto reel = Reel();
    reel->TurnSoundPath = "spin";
    reel->StartTurn(0, nullptr);
    EXPECT_FALSE(AudioManager::instance->IsPlaying(1));

    // An inactive module is enough once it has a resUtility. The second StartTurn comes without a
    // frame in between.
    reel->uIMod =
        Spawn(R"({"name": "Draw", "active": false, "components": [{"type": "UIMod"}]})")->GetComponent<UIMod>();
    reel->uIMod->resUtility = Make<ResModuleUtility>();
    reel->StartTurn(0, nullptr);
    EXPECT_TRUE(AudioManager::instance->IsPlaying(1));
}

TEST_F(DisplaysTest, ReelWithoutItemsIsAScriptError)
{
    const auto reel = Reel();
    Lua().Globals().Set("reel", reel);
    // The extreme 32-bit values strain the index arithmetic, and the missing layout group must not
    // stop the turn. After 13 frames, the length of a turn in the spin test, the first turn is
    // over, so the last check speaks of the refused one.
    Lua().DoString("reel.LayoutGroup = nil; reel.StartShow = 2^31 - 1; reel:StartTurn(-2^31, nil)");
    RunFrames(13);
    EXPECT_THAT([&] { Lua().DoString("reel.transformList = {}; reel:StartTurn(1, nil)"); },
                ThrowsMessage<Engine::LuaError>(HasSubstr("transformList")));
    EXPECT_FALSE(reel->IsStart);
}

} // namespace
