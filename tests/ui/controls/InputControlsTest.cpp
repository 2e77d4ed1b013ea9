/*
 * Puts single controls on a canvas, works them with simulated fingers, mouse clicks and keys, and
 * compares the notes of a Lua table with an expected string. The notes carry event id, control id
 * and value in the order of arrival, so one comparison checks what was reported, how often and in
 * which order. Notes() empties the record, so an expectation covers just what happened since the
 * last call, and leftovers of one step would show up in the next. Scale, material, colour and mesh
 * are read from the objects directly.
 */
#include "content/audio/AudioManager.h"
#include "engine/device/Input.h"
#include "engine/graphics/Material.h"
#include "engine/media/AudioSource.h"
#include "tests/support/MediaFiles.h"
#include "tests/support/WidgetTest.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIImage.h"
#include "ui/controls/UIInputField.h"
#include "ui/controls/UIProgress.h"
#include "ui/controls/UIScrollbar.h"
#include "ui/controls/UISlider.h"
#include "ui/controls/UISwitchMat.h"
#include "ui/controls/UIToggle.h"

using namespace Engine;
using namespace Testing;

namespace {

class InputControlsTest : public WidgetTest {
public:
    InputControlsTest()
    {
        // GetLuaTable is replaced, so badge calls end up as notes. It answers false for a name
        // other than "logic.RedPointLogic". The second argument of a badge call is either a number
        // or an object, and of an object the name is noted, which gives "bind mail Dot" and "sub
        // mail 1".
        RunLua(R"(
            local function noting(name) return function(id, value) note(name, id, tonumber(value) or value.name) end end
            badges = {BindRedPointObj = noting("bind"), UnBindRedPointObj = noting("unbind"),
                      ResetRedPointCount = noting("reset"), SubRedPointCount = noting("sub")}
            function LuaUIManager.GetLuaTable(name) return name == "logic.RedPointLogic" and badges end)");
    }

    /// The sound "UI__common_click", and the source that plays it.
    static Ref<AudioSource> ProvideClickSound()
    {
        ProvideResources({{"UI__common_click.wav", WavTone(1)}});
        Spawn(R"({"components": [{"type": "AudioSource"}, {"type": "AudioSource"}, {"type": "AudioManager"}]})");
        // The object carries two sources, and it is the second that the click is expected on, so
        // the order of the components in the JSON matters.
        return AudioManager::instance->GetComponents<AudioSource>()[1];
    }
};

TEST_F(InputControlsTest, AButtonReportsAnimatesAndCountsItsBadge)
{
    // The button starts at scale 2 to show that the animation is relative to its own scale:
    // pressed, it shrinks to 2 * 0.94 = 1.88, overshoots past 2.05 after the release and settles
    // at 2 again, not at 1.
    const auto button = Add<UIButton>(R"({"rect": {}, "scale": [2, 2, 2], "children": [{"name": "Dot"}], "components": [
        {"type": "UIImage"}, {"type": "UIButton", "controlID": 7, "redPointId": "mail", "redPointTranf": "Dot",
                              "redPointRemove": "RemoveOne"}]})");
    SetGlobal("button", button);
    RunLua("button:AddListener(function(values) note('listener', values[0], values[1]) end, {'a', 2})");
    finger.Press(*button).Hold(5);
    EXPECT_THAT(button->GetTransform().LocalScale(), IsNear(Vector3::One * 1.88f));
    finger.Release().Hold(2);
    EXPECT_GT(button->GetTransform().LocalScale().x, 2.05f);
    RunSeconds(0.3f);
    EXPECT_THAT(button->GetTransform().LocalScale(), IsNear(Vector3::One * 2));
    // Event 11 comes with 0 for the press and 1 for the release. The listener runs before event
    // 10, and the badge is counted down last.
    EXPECT_EQ(Notes(), "bind mail Dot, 11 7 0, 11 7 1, listener a 2, 10 7 0, sub mail 1");

    // A button that is already bound lets go of the old id before it binds the new one. With
    // redPointRemove at 2 the click resets the badge instead of taking one off, and the removed
    // listener leaves no note.
    RunLua("button:RemoveListener() button:SetRedPointId('shop') button.redPointRemove = 2");
    finger.Tap(*button);
    EXPECT_EQ(Notes(), "unbind mail Dot, bind shop Dot, 11 7 0, 11 7 1, 10 7 0, reset shop 0");
    // Switching the object off and changing its id give a single unbind, of the old id. The new id
    // is bound only when the object is active again.
    button->Owner().SetActive(false);
    button->SetRedPointId("gift");
    EXPECT_EQ(Notes(), "unbind shop Dot");
    button->Owner().SetActive(true);
    EXPECT_EQ(Notes(), "bind gift Dot");

    // Enabled without an id, so not bound: the id waits for the next time it is enabled.
    const auto plain = Add<UIButton>(R"({"rect": {}, "children": [{"name": "Dot"}], "components": [
        {"type": "UIImage"}, {"type": "UIButton", "redPointTranf": "Dot"}]})");
    plain->SetRedPointId("news");
    EXPECT_EQ(Notes(), "");
    plain->SetEnabled(false);
    plain->SetEnabled(true);
    EXPECT_EQ(Notes(), "bind news Dot");
}

TEST_F(InputControlsTest, AButtonThatIsSwitchedOffWhilePressedSpringsBackInSilence)
{
    const auto button = Add<UIButton>(R"({"rect": {}, "components": [{"type": "UIImage"}, {"type": "UIButton"}]})");
    // The first round disables the component and the second makes it not interactable. Since the
    // second round ends with interactable still false, the press after the loop finds an enabled
    // button that neither shrinks nor reports.
    for (const bool disables : {true, false}) {
        finger.Press(*button).Hold(5);
        button->SetEnabled(!disables);
        button->SetInteractable(disables);
        finger.Release().Hold(10);
        EXPECT_THAT(button->GetTransform().LocalScale(), IsNear(Vector3::One));
        EXPECT_EQ(Notes(), "11 0 0");
        button->SetEnabled(true);
    }
    finger.Press(*button).Hold(5);
    EXPECT_EQ(button->GetTransform().LocalScale(), Vector3::One);
    EXPECT_EQ(Notes(), "");
}

TEST_F(InputControlsTest, AScreenMayDestroyItselfFromAnyEventAndTheClickStillSounds)
{
    const Ref<AudioSource> effects = ProvideClickSound();
    // The click of event 10 starts the sound, so that pair has to stay last: each round begins by
    // expecting a silent source. The source is not part of the module and so outlives it.
    for (const auto& [control, event] : {std::pair("UIButton", 11),
                                         {"UIToggle", 21},
                                         {"UIToggle", 22},
                                         {"UISlider", 34},
                                         {"UISlider", 31},
                                         {"UIScrollbar", 71},
                                         {"UIScrollbar", 72},
                                         {"UIButton", 10}}) {
        EXPECT_FALSE(effects->IsPlaying());
        OpenModule();
        const auto target = Add<ReportingControl>(R"({"rect": {}, "components": [{"type": "UIImage"}, {"type": ")" +
                                                  std::string(control) + R"("}]})");
        // Sliders and scroll bars report only to a module that was set on them, so it is set for
        // every control here.
        target->uiMod = module;
        SetGlobal("destroy", Action([this] { DestroyNow(module->Owner()); }));
        RunLua("function onEvent(id) if id == " + std::to_string(event) + " then destroy() end end");
        // The finger goes on moving and lets go after the module is gone, so the rest of the
        // gesture runs against a destroyed control. The point is worked out before the press,
        // while the module still exists.
        finger.Press(Finger::PointOn(*module)).MoveBy({5, 0}).Release();
        EXPECT_FALSE(module) << control << " " << event;
    }
    EXPECT_TRUE(effects->IsPlaying());
}

TEST_F(InputControlsTest, AToggleReportsEveryChangeButOnlyLeftClicks)
{
    // The tap turns the toggle on and adds event 22. Mouse button 1 turns it off with event 21
    // alone, and ToggleOn from code also reports 21 without a click.
    const auto toggle = Add<UIToggle>(R"({"rect": {}, "components": [{"type": "UIImage"}, {"type": "UIToggle"}]})");
    finger.Tap(*toggle).Hold(1);
    ClickMouse(Finger::PointOn(*toggle), 1);
    toggle->ToggleOn(true);
    EXPECT_EQ(Notes(), "21 0 true, 22 0 0, 21 0 false, 21 0 true");

    // The copy is on, like its original, so ToggleOn(false) is a change. The single note with
    // control id 1 shows that the copy reports for itself.
    const auto copy = Instantiate(toggle, module->GetTransform());
    copy->controlID = 1;
    copy->ToggleOn(false);
    EXPECT_EQ(Notes(), "21 1 false");
}

TEST_F(InputControlsTest, SlidersAndScrollBarsReportOnlyToAModuleThatTheyWereGiven)
{
    const auto slider = Add<UISlider>(R"({"rect": {}, "components": [{"type": "UIImage"}, {"type": "UISlider"}]})");
    // Without a module the tap still sets the value but leaves no note, or the comparison below
    // would begin with it.
    finger.Tap(*slider);
    EXPECT_EQ(slider->Value(), 0.5f);
    slider->uiMod = module;
    // The move takes two steps and gives one event 31 for each, between 34 with 0 for the press
    // and 34 with 1 for the release. The click with mouse button 1 adds nothing.
    finger.Press(*slider).MoveBy({10, 0}, 2).Release().Hold(1);
    ClickMouse(Finger::PointOn(*slider), 1);
    EXPECT_EQ(Notes(), "34 0 0, 31 0 1, 31 0 1, 34 0 1");

    const auto bar = Add<UIScrollbar>(R"({"rect": {}, "components": [{"type": "UIImage"},
        {"type": "UIScrollbar", "size": 0.5}]})");
    bar->uiMod = module;
    // The press in the middle first moves the value to 0.5 and then reports 72 with 0. Moving 100
    // to the right takes the value to its end at 1.
    finger.Press(*bar).MoveBy({100, 0}).Release();
    EXPECT_EQ(Notes(), "71 0 0.5, 72 0 0, 71 0 1, 72 0 1");
}

TEST_F(InputControlsTest, AnInputFieldReportsChangesOnRequestAndItsSubmission)
{
    const auto field = Add<UIInputField>(R"({"rect": {}, "components": [{"type": "UIImage"},
        {"type": "UIInputField", "enableValueChangeEvent": true}]})");
    field->uiMod = module;
    int endedEdits = 0;
    field->onEndEdit.Add([&](const std::string&) { ++endedEdits; });
    // Two taps end one edit, and the field still takes text afterwards. Ending an edit this way is
    // not a submission: event 61 appears only once, after Return.
    finger.Tap(*field).Tap(*field);
    EXPECT_EQ(endedEdits, 1);
    Input::FeedText("hi");
    // Text and key are fed before the same frame, and the change has to be reported ahead of the
    // submission.
    Input::FeedKey(Key::Return, true);
    RunFrames();
    EXPECT_EQ(Notes(), "62 0 hi, 61 0 hi");
}

TEST_F(InputControlsTest, APolygonTakesHitsOnlyInside)
{
    // The triangle covers the lower left half of a 100 by 100 rectangle. As fractions of it, {0.8,
    // 0.8} is the point (30, 30), beyond the slanted side, and {0.2, 0.2} is (-30, -30), inside.
    const auto button = Add<UIButton>(R"({"rect": {}, "components": [{"type": "UIPolygonRaycast"}, {"type": "UIButton"},
        {"type": "PolygonCollider2D", "points": [[-50, -50], [50, -50], [-50, 50]]}]})");
    finger.Tap(Finger::PointOn(*button, {0.8f, 0.8f}));
    EXPECT_EQ(Notes(), "");
    finger.Press(Finger::PointOn(*button, {0.2f, 0.2f}));
    EXPECT_EQ(Notes(), "11 0 0");
    // The polygon graphic only takes hits; it adds no vertices and so draws nothing.
    EXPECT_EQ(button->targetGraphic->GetMesh().VertexCount(), 0);
}

TEST_F(InputControlsTest, GrayAndSwitchedMaterialsComeBack)
{
    ProvideResources({{"UI_Mat_SpriteGray.json", R"({"type": "Material"})"}});
    const auto image = Add<UIImage>(R"({"rect": {}, "components": [{"type": "UIImage"}]})");
    SetGlobal("image", image);
    // Gray is set twice because a second call that kept the gray material as the one to restore
    // would make the image stay gray after isGray = false.
    RunLua("image.isGray = true image.isGray = true");
    EXPECT_EQ(image->GetMaterial()->name, "UI_Mat_SpriteGray");
    RunLua("image.isGray = false");
    EXPECT_EQ(image->GetMaterial(), Graphic::DefaultMaterial());
    // Directly under the canvas there is no module with a resource loader above the copy, so the
    // gray material cannot be fetched and a message is logged instead.
    image->GetTransform().SetParent(canvas);
    Instantiate(image, canvas)->SetIsGray(true);
    EXPECT_TRUE(Logged("<UIImage> 缺少资源管理器ResModuleUtility, 名称："));

    const auto group = Add<UISwitchMat>(R"({"rect": {}, "components": [{"type": "Image"}, {"type": "UISwitchMat",
        "fromMat": {"type": "Material"}, "toMat": {"type": "Material"}, "ignoreGraphics": ["Kept"]}],
        "children": [{"name": "Kept", "rect": {}, "components": [{"type": "Image"}]}]})");
    // The group's own graphic comes first and the child "Kept" second. The group has applied
    // fromMat by itself, while the ignored child keeps the default material throughout.
    const auto graphics = group->GetComponentsInChildren<Graphic>();
    EXPECT_EQ(graphics[0]->GetMaterial(), group->fromMat);
    group->SwitchMaterial(true);
    EXPECT_EQ(graphics[0]->GetMaterial(), group->toMat);
    EXPECT_EQ(graphics[1]->GetMaterial(), Graphic::DefaultMaterial());
}

TEST_F(InputControlsTest, ProgressBarsAndLinkersFollowAValue)
{
    const auto bar = Add<UIProgress>(R"({"rect": {"sizeDelta": [200, 20]}, "components": [{"type": "Image"},
        {"type": "UIProgress", "progress": ".", "mode": "ExpandHorizon"},
        {"type": "UIImageColorLinker", "zeroColor": [0, 0, 1], "fullColor": [0, 1, 0], "keyPoints": [[0.5, [1, 0, 0]]]}],
        "children": [{"rect": {}, "components": [
            {"type": "UIFillAmountLinker", "LinkImage": "..", "StartValue": [0, 4], "EndValue": [100, 4]}]}]})");
    const RectTransform& rect = bar->progress->GetRectTransform();
    // The width is the share of the full 200: 0.25 gives 50, NaN counts as 0, and 1.5 is held at
    // 200. The last value also shows that the full width is remembered, since the bar has been
    // narrower in between.
    for (const auto& [value, width] : {std::pair(0.25f, 50), {NAN, 0}, {1.5f, 200}}) {
        bar->SetValue(value);
        EXPECT_EQ(rect.SizeDelta(), (Vector2{static_cast<float>(width), 20}));
    }
    bar->mode = UIProgress::ProgressMode::Fill;
    // At 0.25 the colour is halfway from blue at 0 to the red key at 0.5, hence {0.5, 0, 0.5}; at
    // 1 it is the full colour, green. The child moves from x 0 to 100, so 0.25 puts it at 25. Both
    // follow in the next frame, which is why one is run before the checks.
    for (const auto& [fill, color] : {std::pair(0.25f, Color{0.5f, 0, 0.5f}), {0.5f, Color::Red}, {1, Color::Green}}) {
        bar->SetValue(fill);
        RunFrames();
        EXPECT_EQ(bar->progress->GetColor(), color);
        EXPECT_EQ(rect.GetChild(0).LocalPosition(), (Vector3{100 * fill, 4, 0}));
    }
}

} // namespace
