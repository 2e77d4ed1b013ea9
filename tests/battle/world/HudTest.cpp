/*
 * Drives the battle HUD from the outside: tests feed touches, keys, wheel steps, damage and Lua
 * calls, let frames pass, then read the components that should have reacted. One JSON tree holds
 * the widgets, so that input, pause handling, bars, overlays and arrows run together as they would
 * in a battle. The camera and the player exist before that tree is spawned, and the fixture has
 * already run two frames when a test body starts. Time is counted in frames of a sixtieth of a
 * second, so effects on the real clock can be told from those that stop with the time scale.
 */
#include "battle/world/hud/MenuWidgets.h"
#include "battle/world/hud/UIHUD.h"
#include "battle/world/hud/UIMainControl.h"
#include "battle/world/hud/UIMessage.h"
#include "battle/world/hud/UIPlayerHitEffect.h"
#include "battle/world/indicators/MonsterIndicator.h"
#include "battle/world/indicators/RangeIndicator.h"
#include "battle/world/input/KexSimpleInput.h"
#include "battle/world/overlays/UIOverlayManager.h"
#include "battle/world/overlays/UITextOverlay.h"
#include "battle/world/overlays/UIUnitButtonOverlay.h"
#include "battle/world/overlays/UIUnitHPOverlay.h"
#include "engine/device/Input.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "tests/support/BattleTest.h"
#include "tests/support/Finger.h"
#include "ui/text/UIText.h"

namespace Testing {
namespace {

using namespace Kestrix;
using namespace Kestrix_UI;
using Engine::Key;
using Engine::SceneObject;
namespace Input = Engine::Input;

// String fields name other objects: a plain name is a child, "../.." climbs from the component's
// own object, and "#Knob" reaches the knob although it sits deeper, under Base. Overlay and Arrow
// start inactive because they serve as templates for copies. The scatter is zero so that floating
// texts land at a predictable place, and the pool of two is small enough for a test to outgrow it.
constexpr const char* Hud = R"({"rect": {}, "components": [
        {"type": "Canvas"}, {"type": "GraphicRaycaster"},
        {"type": "Kestrix_UI.UIMainControl", "blackScreen": "Black"},
        {"type": "Kestrix.KexSimpleInput", "joystickMove": "#Knob"},
        {"type": "Kestrix_UI.UIHUD", "lbHP": "Number", "sliderHPBar": "Bar", "sliderHPWhiteBar": "Trail"},
        {"type": "Kestrix.UITextOverlay", "normalText": "Float", "critText": "Float", "msgText": "Float",
         "normalTextPoolCount": 2, "randScatterOffset": [0, 0, 0]},
        {"type": "Kestrix_UI.UIOverlayManager", "unitOverlayPools": [{"Prefab": "Overlay", "AttachOnHostile": true}]},
        {"type": "Kestrix.MonsterIndicator", "normalIndicator": "Arrow"}],
    "children": [
        {"name": "Base", "rect": {}, "children": [{"name": "Knob", "rect": {}, "components": [
            {"type": "Kestrix.KexJoystick", "joystickCanvas": "../..", "joystickBase": ".."}]}]},
        {"name": "Black", "rect": {}, "components": [{"type": "CanvasGroup", "alpha": 0}]},
        {"name": "Flash", "rect": {}, "components": [{"type": "Image", "raycastTarget": false},
            {"type": "Kestrix_UI.UIPlayerHitEffect", "visibleWhenDamaged": true}]},
        {"name": "Number", "rect": {}, "components": [{"type": "Text"}]},
        {"name": "Bar", "rect": {}, "components": [{"type": "Image"}]},
        {"name": "Trail", "rect": {}, "components": [{"type": "Image"}]},
        {"name": "Float", "rect": {}, "components": [{"type": "UIText", "fontIndex": ""}]},
        {"name": "Messages", "rect": {}, "components": [{"type": "Kestrix_UI.UIMessage", "msgObj": "Line"}],
         "children": [{"name": "Line", "rect": {}, "components": [{"type": "Text"}]}]},
        {"name": "Overlay", "active": false, "rect": {},
         "components": [{"type": "Kestrix_UI.UIUnitHPOverlay", "uiBody": "Body", "HPImage": "Body"}],
         "children": [{"name": "Body", "rect": {}, "components": [{"type": "Image"}]}]},
        {"name": "Arrow", "active": false, "rect": {}, "components": [{"type": "Text"},
            {"type": "Kestrix.Scripts.UI.IndicatorArrow", "arrow": ".", "distText": "."}]}]})";

// The members are built in the order camera, player, HUD, and all of them before the constructor
// body runs. Keep that order: the HUD's components would otherwise wake in a scene that has
// neither a camera nor a player.
class HudTest : public BattleTest {
protected:
    HudTest()
    {
        // Several tests depend on a weapon at index 1 as well as at index 0. The two frames that
        // follow let the HUD settle before anything is measured.
        SelectWeapon();
        SelectWeapon();
        RunFrames(2);
    }

    template <class T>
    T& Part(std::string_view path) const
    {
        // The path starts at the HUD root. Neither the object nor the component is checked, so a
        // wrong path dereferences null instead of failing an expectation.
        return *hud->GetTransform().Find(path)->GetComponent<T>();
    }

    Engine::Camera& camera = AddCamera();
    UnitPlayer& player = AddPlayer();
    const Ref<SceneObject> hud = Spawn(Hud);
};

TEST_F(HudTest, TheJoystickKeysAndWheelCommandThePlayer)
{
    Finger finger;
    // The finger is not lifted in this test, so the joystick is still pushed to the right when the
    // A key goes down below. Only then does moving left show that keys win.
    finger.Press({300, 300}).MoveBy({200, 0}).Hold(20);
    EXPECT_GT(player.GetTransform().Position().x, 1);

    const float x = player.GetTransform().Position().x;
    Input::FeedKey(Key::A, true);
    RunFrames(20);
    EXPECT_LT(player.GetTransform().Position().x, x) << "keys override the joystick";

    // Wheel steps are rationed. The first switches to weapon 1, the second comes 6 frames later
    // and is ignored, and the third, 12 frames after the first, is accepted and leads back to
    // weapon 0.
    for (const auto& [frames, weapon] : {std::pair(6, 1), std::pair(6, 1), std::pair(1, 0)}) {
        Input::FeedScroll(1);
        RunFrames(frames);
        EXPECT_EQ(player.GetCurrentWeaponIndex(), weapon);
    }
}

TEST_F(HudTest, TheSimpleInputPassesTheJoysticksSwipeOnAndWithoutOneAnswersNothing)
{
    KexSimpleInput& input = *KexSimpleInput::instance;
    // The swipe runs from (300, 300) to (300, 500), so the last position is the end point and the
    // direction is the difference, (0, 200).
    Finger().Press({300, 300}).Hold(1).MoveBy({0, 200}).Release().Hold(1);
    EXPECT_EQ(input.StayPosition(), (Vector2{300, 500}));
    EXPECT_EQ(input.SlideDiretion(), (Vector2{0, 200}));
    EXPECT_TRUE(input.Slided());
    // Asking for the swipe uses it up, so the second call answers false although nothing else has
    // happened in between.
    EXPECT_FALSE(input.Slided());

    // Two ways to have no joystick are covered: one that was destroyed under the input, and an
    // input that never had one. Both must give zero vectors and false rather than reach through
    // the lost reference.
    Engine::DestroyNow(input.joystickMove->Owner());
    for (KexSimpleInput* without : {&input, Make<KexSimpleInput>().Get()}) {
        EXPECT_EQ(without->Value(), Vector2());
        EXPECT_EQ(without->StayPosition(), Vector2());
        EXPECT_EQ(without->SlideDiretion(), Vector2());
        EXPECT_FALSE(without->Holding() || without->Holded() || without->Slided());
    }
}

TEST_F(HudTest, APauseCancelsAPendingResume)
{
    Kex::GamePause(true);
    EXPECT_FALSE(KexJoystick::IsAvailable());
    // Resuming takes effect in two steps. The game counts as playing again within 5 frames, about
    // 0.08 seconds, while the time scale stays 0 until a short delay has passed.
    Kex::GamePause(false);
    RunFrames(5);
    EXPECT_TRUE(GameControl::IsGamePlaying());
    EXPECT_EQ(Engine::Time::Scale(), 0);

    // The toggle sees a playing game and pauses it while the resume is still waiting. Without
    // cancelling that wait, the time scale would jump to 1 in the middle of the pause.
    UIMainControl::TogglePause();
    RunSeconds(1);
    EXPECT_EQ(Engine::Time::Scale(), 0);
    UIMainControl::TogglePause();
    RunSeconds(0.15f);
    // The repeated resume arrives 0.15 seconds into the wait. The scale must be 1 at 0.3 seconds
    // counted from the first call.
    Kex::GamePause(false);
    RunSeconds(0.15f);
    EXPECT_EQ(Engine::Time::Scale(), 1) << "a second resume does not put the first off";
}

TEST_F(HudTest, GameOverDarkensOnTheRealClockUnlessRestarted)
{
    // With the scale at 0, a fade measured in game time would never advance, so full black after
    // 0.65 seconds proves that it uses real time.
    Engine::Time::SetScale(0);
    Kex::GameOver(false);
    RunSeconds(0.65f);
    EXPECT_EQ(Part<Engine::CanvasGroup>("Black").Alpha(), 1);
    // The screen is still black from the first game over. An alpha of 0 a second later shows both
    // that the restart clears it and that the second game over's darkening no longer arrives.
    Kex::GameOver(true);
    Kex::GameRestart();
    RunSeconds(1);
    EXPECT_EQ(Part<Engine::CanvasGroup>("Black").Alpha(), 0);
}

TEST_F(HudTest, BarsAndTheFlashFollowTheHitPoints)
{
    // Out of 100 hit points 40.5 remain: the number reads "40" while the bar keeps the fraction,
    // 0.405. The white trail lags behind and has dropped by just 0.008 after one frame.
    player.ApplyAttack(*Attack(59.5f));
    RunFrames();
    EXPECT_EQ(Part<Engine::Text>("Number").GetText(), "40");
    EXPECT_FLOAT_EQ(Part<Engine::Image>("Bar").FillAmount(), 0.405f);
    EXPECT_FLOAT_EQ(Part<Engine::Image>("Trail").FillAmount(), 0.992f);
    RunSeconds(2);
    // The flash does not die away by itself here. It is still visible two seconds after the hit,
    // because the player is still hurt.
    EXPECT_NEAR(Part<Engine::Image>("Flash").GetColor().a, 0.495f, 1e-3f);

    // Healing 100 on top of 40.5 goes past the maximum, and the trail ends at exactly 1.
    player.GainHitPoint(100);
    RunSeconds(1);
    EXPECT_EQ(Part<Engine::Image>("Trail").FillAmount(), 1);
    EXPECT_EQ(Part<Engine::Image>("Flash").GetColor().a, 0);
}

TEST_F(HudTest, TheCursorAndTheReloadFillFollowTheWeapon)
{
    Spawn(R"({"name": "Cursor", "rect": {}, "components": [
            {"type": "Kestrix_UI.UICursor", "cursorT": ".", "defaultCursorObj": "Cross", "reloadingCursorObj": "Ring",
             "imgReloading": "Ring"},
            {"type": "Kestrix_UI.UIReloading", "reloadingCursorObj": "Fill", "imgReloading": "Fill"}],
        "children": [{"name": "Cross", "rect": {"sizeDelta": [30, 40]}},
                     {"name": "Ring", "active": false, "rect": {}, "components": [{"type": "Image"}]},
                     {"name": "Fill", "rect": {}, "components": [{"type": "Image"}]}]})",
          hud->GetTransform());
    // Joins the names of the active children in child order, so "RingFill" means that both are
    // visible and Cross is not.
    const auto shown = [&] {
        std::string names;
        for (const Ref<Engine::Transform>& part : hud->GetTransform().Find("Cursor")->Children())
            names += part->Owner().ActiveSelf() ? part->Name() : "";
        return names;
    };
    Weapon& weapon = *player.GetCurWeapon();
    weapon.recoilMagnitude = 3;
    weapon.reloadDuration = 1;
    Input::FeedMouseMove({120, 80});
    RunFrames();
    // Fill is active in the template, so its absence here shows that the reload widget hid it
    // while no reload was running.
    EXPECT_EQ(shown(), "Cross");
    EXPECT_THAT(Part<Engine::RectTransform>("Cursor").LocalPosition(), IsNear({120, 80, 0}));
    // A recoil of 3 widens the cross by 6 in both directions, from 30 by 40 to 36 by 46.
    EXPECT_EQ(Part<Engine::RectTransform>("Cursor/Cross").SizeDelta(), Vector2(36, 46));

    // One round is taken out so that there is something to reload. Half a second into a reload of
    // one second both fills stand near 0.5, and 0.6 seconds later it is over.
    --weapon.currentClip;
    Input::FeedKey(Key::R, true);
    RunSeconds(0.5f);
    EXPECT_EQ(shown(), "RingFill");
    EXPECT_NEAR(Part<Engine::Image>("Cursor/Ring").FillAmount(), 0.5f, 0.05f);
    EXPECT_NEAR(Part<Engine::Image>("Cursor/Fill").FillAmount(), 0.5f, 0.05f);
    RunSeconds(0.6f);
    EXPECT_EQ(shown(), "Cross");
}

TEST_F(HudTest, FloatingTextsGrowTheirPoolFadeAndComeBack)
{
    // Three texts are requested from a pool of two. Names count from 0, so "Text_Norm 2" exists
    // only because the pool grew.
    RunLua(
        R"(for i = 1, 3 do last = Kestrix.TextOverlay(Vector3(500, 0, 0), "12", Kestrix.TextOverlayType.DMG_NORM, 1.5) end
              red = Kestrix.TextOverlay(Vector3.zero, "hi", Color.red, 1))");
    UIText& text = Part<UIText>("Text_Norm 2");
    EXPECT_EQ(text.FontSize(), 24);
    EXPECT_EQ(Part<UIText>("Text_Msg 0").GetColor(), Color::Red);
    RunFrames(24);
    // The world point lies far beyond the right edge of the 720 pixel wide screen, so the text is
    // held 50 pixels inside it.
    EXPECT_NEAR(text.GetTransform().Position().x, 720 - 50, 0.01f);
    EXPECT_NEAR(text.GetColor().a, 0.47f, 0.01f);
    RunFrames(10);
    // After 34 frames the text has run out. It is emptied rather than destroyed, which leaves the
    // object ready for its next use.
    EXPECT_EQ(text.GetText(), "");

    UIMainControl::instance->enableTextOverlay = false;
    // With overlays switched off the call still returns an object, so scripts may go on updating
    // it without a check. It simply has no text behind it.
    RunLua(R"(local unseen = Kestrix.TextOverlay(Vector3.zero, "x", 1)  unseen:Update()  assert(unseen.text == nil))");
}

TEST_F(HudTest, AnOverlayFollowsItsUnitAndReturnsToItsPool)
{
    RunLua("made = 0  Kestrix_UI.UIOverlayManager.GetInstance():AddOnNewOverlay(function() made = made + 1 end)");
    UnitAI& monster = AddMonster({3, 0, 0});
    RunFrames(2);
    const auto overlay = Engine::Cast<UIUnitHPOverlay>(UIOverlayManager::GetInstance()->FindOverlay(monster));
    ASSERT_TRUE(overlay);
    // The overlay is attached, yet its body stays hidden until the unit has lost hit points.
    EXPECT_FALSE(overlay->uiBody->ActiveSelf());

    monster.ApplyAttack(*Attack(25));
    RunFrames();
    EXPECT_FLOAT_EQ(overlay->HPImage->FillAmount(), 0.75f);
    // The anchor is 2 units above the monster's origin, projected to the screen, plus 3.5 pixels.
    EXPECT_THAT(overlay->GetTransform().Position(),
                IsNear(camera.WorldToScreenPoint({3, 2, 0}).WithZ(0) + Vector3{0, 3.5f, 0}, 0.5f));

    Engine::DestroyNow(monster.Owner());
    RunFrames();
    UnitAI& next = AddMonster({-3, 0, 0});
    RunFrames();
    // The reference taken for the first monster now serves the second, so the overlay went through
    // the pool. The callback still counted 2, because it reports each assignment and not each new
    // object.
    EXPECT_EQ(overlay->unit, &next);
    EXPECT_EQ(Eval<int>("made"), 2);
}

TEST_F(HudTest, AReusedButtonOverlayReportsEachClickOnce)
{
    const auto overlay = Spawn(R"({"rect": {}, "components": [{"type": "Image"}, {"type": "Button"},
                                   {"type": "Kestrix_UI.UIUnitButtonOverlay", "uiButton": "."}]})",
                               hud->GetTransform())
                             ->GetComponent<UIUnitButtonOverlay>();
    int clicks = 0;
    // The listener is added before the overlay has a unit. The overlay then turns itself off and
    // is switched on again by hand, and this second activation must not hook the button twice, or
    // one tap would count as two.
    overlay->AddOnClick([&] { ++clicks; });
    RunFrames();
    ASSERT_FALSE(overlay->Owner().ActiveSelf()) << "it has no unit";
    overlay->unit = AddMonster({5, 0, 5});
    overlay->Owner().SetActive(true);
    RunFrames(2);
    Finger().Tap(*overlay);
    EXPECT_EQ(clicks, 1);
}

TEST_F(HudTest, ArrowsPointAtTheNearestOffScreenHostiles)
{
    constexpr const char* Indicated = R"("canBeIndicated": true)";
    // Distances from the player are about 2.8, 90, 32.34 and 60. The first monster is on the
    // screen and gets no arrow, and the others are ranked by distance, not by the order in which
    // they were added, so arrow 0 shows 32.3 and arrow 1 shows 60.0.
    AddMonster({2, 0, 2}, Indicated);
    AddMonster({0, 0, 90}, Indicated);
    UnitAI& nearest = AddMonster({-32.34f, 0, 0}, Indicated);
    AddMonster({0, 0, -60}, Indicated);
    RunFrames(6);
    Engine::Text& first = Part<Engine::Text>("monsterIndicator_0");
    EXPECT_EQ(first.GetText(), "32.3m");
    // The monster is straight to the left, so the arrow sits 100 pixels from the left edge at half
    // of the 1280 pixel height, and a turn of 90 degrees makes it point left.
    EXPECT_THAT(first.GetTransform().Position(), IsNear({100, 640, 0}, 0.5f));
    EXPECT_NEAR(first.GetTransform().EulerAngles().z, 90, 0.1f);
    EXPECT_EQ(Part<Engine::Text>("monsterIndicator_1").GetText(), "60.0m");

    nearest.Destroyed(0);
    RunFrames();
    EXPECT_FALSE(first.Owner().ActiveSelf());
    RunLua("Kestrix.MonsterIndicator.GetInstance().monsterLimit = 50");
    RunFrames(6);
}

TEST_F(HudTest, TheRangeRingFollowsTheWeapon)
{
    const auto ring =
        Spawn(R"({"components": [{"type": "Kestrix.RangeIndicator", "efx": "."}]})", player.GetTransform());
    // The range is set before the switch, and no frame runs afterwards, so the ring has to resize
    // during the switch itself. A range of 8 gives 8 × 0.3125 = 2.5 across.
    player.weaponList[1]->range = 8;
    player.SwitchWeapon(1);
    EXPECT_THAT(ring->GetTransform().LocalScale(), IsNear({2.5f, 2.5f, 0.3125f}));
}

TEST_F(HudTest, MessagesStackAndExpire)
{
    UIMessage::Display("one");
    UIMessage::Display("two", Color::Green);
    RunSeconds(1);
    // The second message pushed the first one up by 20.
    EXPECT_THAT(Part<Engine::Text>("Messages/message1").GetTransform().LocalPosition(), IsNear({0, 20, 0}));
    EXPECT_EQ(Part<Engine::Text>("Messages/message2").GetColor(), Color::Green);
    RunSeconds(1.4f);
    // The one child left is the Line template. Both copies are gone 2.4 seconds after they were
    // shown.
    EXPECT_EQ(Part<UIMessage>("Messages").GetTransform().ChildCount(), 1);
}

TEST_F(HudTest, MenuWidgetsAndInputHandlersHearThePointer)
{
    // The handler finds this table by its global name, so it is defined before the object that
    // refers to it.
    RunLua("Shop = {OnEvent = function(id, object) clicked = id .. object.name end}");
    const auto source =
        Spawn(R"({"rect": {}, "components": [{"type": "Image"}, {"type": "InputHandler", "luaName": "Shop"}],
        "children": [{"name": "Connector"}, {"name": "ConnectorBG"}]})",
              hud->GetTransform());
    UIPerkItem perk = UIPerkItem::Clone(*source, "perk", {200, 0, 0});
    // In the source the two connector objects are siblings. Cloning moves the copies out to the
    // HUD and puts the connector inside its background.
    EXPECT_EQ(hud->GetTransform().Find("ConnectorBG/Connector"), &perk.connector->GetTransform());

    int pressedBy = -1;
    // The callback writes to a local through a reference, so that local has to outlive the tap.
    // Starting at -1 keeps "not called" apart from any finger's number.
    perk.SetCallback(
        nullptr, nullptr, [&](SceneObject&, int pointer) { pressedBy = pointer; }, nullptr);
    RunFrames();
    Finger(4).Tap(*perk.imgRoot);
    EXPECT_EQ(pressedBy, 4);
    // The name part is the clone's, so the event comes from the copy and not from the source it
    // was made from.
    EXPECT_EQ(Eval<std::string>("clicked"), "91perk");
}

} // namespace
} // namespace Testing
