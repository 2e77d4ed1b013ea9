/*
 * Drives scroll views, and the widgets built on them, with simulated fingers and Lua calls, then
 * checks the content's position and the events that came out. The fixture lays out content that
 * snaps, and Rest() gives the positions that the snapping tests compare with. Events are noted as
 * an id, or as an id and a value, and Notes() empties the list as it reads it, so an expectation
 * covers what happened since the last read. Frames have to run between an action and its check
 * wherever a layout or a glide is due.
 */
#include "engine/device/Input.h"
#include "engine/ui/controls/Toggle.h"
#include "tests/support/ScrollTest.h"
#include "tests/support/UIRootJson.h"
#include "ui/drag/NestedScrollRect.h"
#include "ui/screens/UIManager.h"
#include "ui/scrolling/ArcContent.h"
#include "ui/scrolling/UIContentScaler.h"
#include "ui/scrolling/UIPageView.h"
#include "ui/scrolling/UIScrollSlider.h"
#include "ui/scrolling/UIScrollViewScaler.h"

using namespace Engine;
using namespace Testing;

namespace {

class ScrollWidgetsTest : public ScrollTest {
public:
    /// Five items of 100 with gaps of 20. The first rests at `FirstRest`, and each next one a stride further on.
    void BuildSnapping(bool horizontal, const std::string& fields = R"("alignTo": "Target", "alignTarget": "Mark")")
    {
        const std::string item = R"({"rect": {}})";
        Build({.horizontal = horizontal,
               .view = fields,
               .content = std::string(R"({"spacing": 20, "type": ")") + (horizontal ? "Horizontal" : "Vertical") +
                          R"(LayoutGroup"}, {"type": "ContentSizeFitter", "horizontalFit": "PreferredSize",
                                             "verticalFit": "PreferredSize"})",
               .items = item + "," + item + "," + item + "," + item + "," + item,
               .siblings = R"({"name": "Mark", "rect": {"pivot": [0, 0], "anchoredPosition": [100, 100]}})"});
        // The layout group and the fitter need frames to size the content, and the view needs them
        // to settle on its first item. The content then measures 5 * 100 + 4 * 20 = 580 along its
        // axis.
        RunFrames();
    }
    /// The mark's centre is at 150, which five items shift to 0.
    static float Rest(int item, bool horizontal) { return (50 + 120.0f * item) * (horizontal ? -1 : 1); }
};

TEST_F(ScrollWidgetsTest, ADragIsReportedAndAContentThatFitsNeedNotBounce)
{
    Build({.view = R"("dragEventOn": true)"});
    // At 700 the content is 200 longer than the view's 500. Dragging it up by 40 leaves a
    // normalised position of 1 - 40 / 200 = 0.8, which both events have to report.
    view->content->SetSizeDelta({500, 700});
    RunFrames();
    RunLua("noteMoves = true function onEvent(id, value) if id == 51 then dragged = value else moved = value end end");
    Drag({0, 40}).Hold().Release();
    EXPECT_EQ(Notes(), "51, 51, 52, 51, 52");
    EXPECT_FLOAT_EQ(Eval<float>("dragged"), 0.8f);
    EXPECT_FLOAT_EQ(Eval<float>("moved.y"), 0.8f);
    EXPECT_TRUE(Eval<bool>("view:IsCanDrag()"));

    for (const bool constracts : {false, true}) {
        Build({});
        // With the flag set, a drag leaves content that fits where it is. Without it the content
        // follows the finger, as elastic movement allows. The movement type has to read Elastic in
        // both cases, so the flag may not show up as a changed type.
        view->constractDragOnFit = constracts;
        Drag({0, 100});
        EXPECT_EQ(Position().y == 0, constracts);
        EXPECT_EQ(view->movementType, MovementType::Elastic);
        EXPECT_FALSE(view->IsCanDrag());
        finger.Release();
    }
}

TEST_F(ScrollWidgetsTest, AViewSnapsAtFirstAfterADragAndOnRequest)
{
    for (const bool horizontal : {true, false}) {
        SCOPED_TRACE(horizontal);
        const int axis = horizontal ? 0 : 1;
        // Later items come into place when the content moves left or up, so the sign differs
        // between the axes, just as it does in Rest().
        const Vector2 onward = horizontal ? -Vector2::Right : Vector2::Up;
        BuildSnapping(horizontal);
        EXPECT_EQ(Notes(), "63:0, 56:0");
        EXPECT_EQ(Position()[axis], Rest(0, horizontal));
        EXPECT_EQ(view->movementType, MovementType::Unrestricted);

        // From 50 the content gets to 250 along the axis. Item 2 rests at 290 and item 1 at 170,
        // so item 2 is the nearer one. Events 58 and 63 come when the choice is made, and 56 only
        // when the glide has arrived.
        Drag(onward * 200).Hold().Release();
        EXPECT_EQ(Notes(), "58:2, 63:2");
        RunSeconds(1);
        EXPECT_EQ(Notes(), "56:2");
        EXPECT_EQ(Position()[axis], Rest(2, horizontal));

        // An index out of range is clamped to the nearest item: the largest int becomes 4, and -7
        // below becomes 0. With false the view jumps, so all three events are there at once, while
        // with true it glides and 56 follows later.
        RunLua("view:SetAlignItemIndex(2147483647, false)");
        RunFrames();
        EXPECT_EQ(Notes(), "58:4, 63:4, 56:4");
        EXPECT_EQ(Position()[axis], Rest(4, horizontal));
        RunLua("view:SetAlignItemIndex(-7, true)");
        RunFrames(2);
        EXPECT_EQ(Notes(), "58:0, 63:0");
        RunSeconds(1);
        EXPECT_EQ(Notes(), "56:0");
        EXPECT_EQ(Eval<int>("view:GetAlignItemIndex()"), 0);

        // Before the first item there is nothing to snap to. The clamp holds the content at its
        // first rest even while the finger is still down and pulling backwards.
        RunLua("view:SetForceClamp(true)");
        Drag(onward * -100);
        EXPECT_EQ(Position()[axis], Rest(0, horizontal));
        finger.Release();
    }
}

TEST_F(ScrollWidgetsTest, AFlingSnapsWhereInertiaWouldStopUnlessItNeverWould)
{
    // The finger lets go at -50 - 100 = -150. With a rate of 0.135 inertia would carry the content
    // on to the last item. A rate of 1 never slows down, so there is no stopping point to work
    // out, and the item nearest to the release is taken: item 1 at -170.
    for (const auto& [rate, item] : {std::pair{0.135f, 4}, {1.0f, 1}}) {
        BuildSnapping(true);
        view->decelerationRate = rate;
        Drag({-100, 0}).Release();
        EXPECT_GT(Position().x, Rest(2, true)) << "it glides from where it was let go";
        RunSeconds(2);
        EXPECT_EQ(view->GetAlignItemIndex(), item);
        EXPECT_EQ(Position().x, Rest(item, true));
    }
}

TEST_F(ScrollWidgetsTest, ANestedViewSnapsOnlyOnceTheFingerIsLifted)
{
    BuildSnapping(true);
    view->Owner().AddComponent<NestedScrollRect>();
    // Drops the events of the first snap, so that the empty list expected below speaks for the
    // drag alone.
    Notes();
    // The crooked step switches the view off, and the next one on again.
    Drag({-40, 0}).MoveBy({0, 3}).MoveBy({-1, 0}).MoveBy({-80, 0}, 4).Hold(60);
    // Being switched off and on in the middle of a drag must not count as its end. The finger
    // rests here for 60 frames, and a snap in that time would pull the content away from under it.
    EXPECT_EQ(Notes(), "");
    finger.Release().Hold(120);
    EXPECT_EQ(Notes(), "58:1, 63:1, 56:1");
    EXPECT_EQ(Position().x, Rest(1, true));
}

TEST_F(ScrollWidgetsTest, NothingSnapsWithoutAMarkAndAPercentMovesAFrameLater)
{
    // The fields name no alignTarget, so the content has nothing to line up with and stays where
    // the finger left it.
    BuildSnapping(true, R"("alignTo": "Target")");
    view->SetForceClamp(true);
    Drag({-40, 0}).Hold().Release().Hold();
    EXPECT_EQ(Notes(), "");
    EXPECT_NEAR(Position().x, -40, 0.01f);

    view->movementType = MovementType::Unrestricted;
    // The position is unchanged right after the call and has moved two frames later, so a script
    // cannot read the result at once. The 290 is half of the content's 580.
    RunLua("view:setPositionByPercent(0.5)");
    EXPECT_NEAR(Position().x, -40, 0.01f);
    RunFrames(2);
    EXPECT_EQ(Position().x, 290);
}

TEST_F(ScrollWidgetsTest, AScreenMayDestroyItselfFromAnyEventOfItsView)
{
    // The ids run from the drag itself to the end of the glide. The view's code is still on the
    // stack when a listener destroys the screen, so it may not touch its own members after raising
    // an event.
    for (const int event : {51, 52, 58, 63, 56}) {
        BuildSnapping(true);
        view->dragEventOn = true;
        view->SetForceClamp(true);
        SetGlobal("fatal", event);
        SetGlobal("destroy", Callback<void()>([this] { DestroyNow(module->Owner()); }));
        // The handler removes itself before it destroys the screen, so an event raised later
        // cannot destroy it a second time.
        RunLua("function onEvent(id) if id == fatal then onEvent = nil destroy() end end");
        // The 120 frames leave time for the glide to end, without which event 56 would not be
        // reached.
        Drag({-100, 0}).Release().Hold(120);
        EXPECT_FALSE(view) << event;
    }
}

TEST_F(ScrollWidgetsTest, ASliderFollowsAndDrivesAView)
{
    const auto slider =
        Build<UIScrollSlider>({.siblings = R"({"rect": {"sizeDelta": [40, 400], "anchoredPosition": [300, 0]},
        "components": [{"type": "Image"}, {"type": "UIScrollSlider", "controlID": 5, "scrollRect": "#View",
                                           "direction": "BottomToTop", "handleRect": "Handle"}],
        "children": [{"name": "Handle", "rect": {"sizeDelta": [0, 0]}}]})"});
    // The content still fits the view at this point, so there is nothing to scroll and the handle
    // is hidden.
    RunFrames();
    EXPECT_FALSE(slider->HandleRect()->Owner().ActiveSelf());
    view->content->SetSizeDelta({500, 900});
    // At 900 the content can scroll by 400, so a drag of 100 leaves the slider at 1 - 100 / 400 =
    // 0.75.
    Drag({0, 100}).Hold().Release();
    EXPECT_TRUE(slider->HandleRect()->Owner().ActiveSelf());
    EXPECT_NEAR(slider->Value(), 0.75f, 1e-3f);

    finger.Press(*slider).MoveBy({0, -100}).Release();
    EXPECT_NEAR(Position().y, 100, 0.1f) << "it needs a module to drive the view";
    slider->uiMod = module;
    // The press lands in the middle of the slider, at 0.5, and 100 of its 400 further down is
    // 0.25. The view then stands at (1 - 0.25) * 400 = 300.
    finger.Press(*slider).MoveBy({0, -100}).Release();
    EXPECT_NEAR(Position().y, 300, 0.1f);
    EXPECT_EQ(Notes(), "34:0, 31:1, 34:1");
}

TEST_F(ScrollWidgetsTest, PinchesAndScriptsZoomWithinBounds)
{
    // It keeps the second finger from the UI's events only, so the pinch still sees both.
    Spawn(UIRootJson);
    Make<UIManager>();
    Build({.beside = R"({"type": "UIScrollViewScaler", "scaleFactor": 0.01})"});
    Finger second(1);
    finger.Press(*view);
    // The fingers part by 60 in six steps, and the scale grows by 0.5, which is 50 at a factor of
    // 0.01. The content's position stays put, so a pinch does not scroll as well.
    second.Press(Finger::PointOn(*view) + Vector2{50, 0}).MoveBy({60, 0}, 6);
    EXPECT_THAT(view->content->LocalScale(), IsNear(Vector3::One * 1.5f));
    EXPECT_THAT(view->content->LocalPosition(), IsNear({}));
    // Another 100 would bring the scale to 2.5, but it stops at 2. The view stays disabled while
    // one finger is left, or that finger would go on to drag the content.
    second.MoveBy({100, 0}).Release().Hold(2);
    EXPECT_THAT(view->content->LocalScale(), IsNear(Vector3::One * 2));
    EXPECT_FALSE(view->Enabled());
    finger.Release().Hold(1);
    EXPECT_TRUE(view->Enabled());

    Build<UIContentScaler>({.beside = R"({"type": "UIContentScaler", "content": "Content"})"});
    RunFrames();
    // In Lua 0 / 0 is NaN, which compares false with everything and so slips through a plain range
    // check. The scale must still end at its lower bound of 0.5.
    RunLua("widget:Zoom(-5) widget:Zoom(0 / 0) widget:Zoom(0.1) widget:Move(Vector2(10, 0))");
    EXPECT_THAT(view->content->LocalScale(), IsNear(Vector3::One * 0.5f));
    EXPECT_EQ(Position(), (Vector2{10, 0}));
}

TEST_F(ScrollWidgetsTest, AnArcBendsItsItemsAndReportsTheOneInTheMiddle)
{
    const auto arc =
        Build<ArcContent>({.horizontal = true,
                           .view = R"("movementType": "Unrestricted")",
                           .beside = R"({"type": "ArcContent", "scrollView": "#View"})",
                           .items = R"({"rect": {}, "children": [{}]}, {"rect": {"anchoredPosition": [900, 0]}},
                                                    {"rect": {"anchoredPosition": [250, 0]}, "children": [{}]})"});
    RunFrames();
    // The middle item is reported once when the arc starts and again on the reset, although it is
    // the same one. The item at 900 has no child, so the arc also meets an item with nothing to
    // bend.
    arc->ResetItems();
    EXPECT_EQ(Notes(), "57:0, 57:0");
    const Transform& middle = view->content->GetChild(0).GetChild(0);
    const Transform& right = view->content->GetChild(2).GetChild(0);
    EXPECT_THAT(middle.LocalPosition(), IsNear({0, 20, 0}));
    EXPECT_THAT(right.LocalPosition(), IsNear({27.5f, -90, 0}));
    EXPECT_THAT(right.LocalScale(), IsNear({0.5f, 0.5f, 1}));
    // The drag brings the item from 250 to the middle and takes the first one to -250, where its
    // child mirrors the place that the right one had.
    Drag({-250, 0});
    EXPECT_EQ(Notes(), "57:2");
    EXPECT_THAT(middle.LocalPosition(), IsNear({-27.5f, -90, 0}, 0.01f));
}

TEST_F(ScrollWidgetsTest, PagesAreMadeFilledAndGlidedTo)
{
    const auto pages = Build<UIPageView>(
        {.horizontal = true,
         .beside = R"({"type": "UIPageView", "mScrollRect": "#View", "mContent": "Content", "toggleParent": "Dots"})",
         .content = R"({"type": "HorizontalLayoutGroup"})",
         .items = R"({"rect": {"sizeDelta": [500, 500]}})",
         .siblings = R"({"name": "Dots", "rect": {}, "components": [{"type": "ToggleGroup"}], "children": [
                        {"rect": {}, "components": [{"type": "Toggle", "isOn": true, "group": "#Dots"}]}]})"});
    const auto dots = [&] {
        std::string marks;
        for (const Ref<Toggle>& toggle : pages->toggleParent->GetComponentsInChildren<Toggle>())
            marks += toggle->IsOn() ? 'x' : '-';
        return marks;
    };
    // There are no pages yet, so this drag must pass without an event or an error.
    Drag({-40, 0}).Release().Hold();
    RunLua("widget:SetPageCount(3)");
    EXPECT_EQ(Notes(), "131:0, 131:1, 131:2");
    EXPECT_EQ(dots(), "x--");

    Drag({-300, 0}).Release().Hold(20);
    EXPECT_EQ(dots(), "-x-");
    EXPECT_NEAR(Position().x, -500, 0.1f);
    // The finger lets go at -600, much nearer to page 1 at -500 than to page 2 at -1000. The
    // raised sensitivity is what lets so short a drag turn the page.
    pages->sensitivity = 3;
    Drag({-100, 0}).Release().Hold(20);
    EXPECT_NEAR(Position().x, -1000, 0.1f);

    // The third page is hidden now, and no place to go to.
    RunLua("widget:SetPageCount(2) widget:PageTo(1) widget:PageTo(2) widget:ToggleOn(9)");
    EXPECT_EQ(dots(), "-x");
    EXPECT_EQ(pages->PageIndex(), 1);
    EXPECT_NEAR(Position().x, -500, 0.1f);
    RunLua("widget:SetPageCount(1)");
    // A single page shows no dots at all, not even its own.
    EXPECT_EQ(dots(), "");
    EXPECT_THAT(LuaErrorOf("widget:SetPageCount(2e9)"), testing::HasSubstr("at most"));
}

} // namespace
