/*
 * Scrolls long lists with a simulated finger and checks which rows they ask the script to fill,
 * which are visible and how long the content is. The lists keep few row objects and fill them anew
 * as they pass the edge, so the order of the fill events shows how the recycling works. A Build
 * function makes the view and the list, the script then acts through the global `widget`, and
 * frames are run so that the layout settles before anything is read. Later tests call back into a
 * list, or destroy it, in the middle of its own events.
 */
#include "engine/device/Screen.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "tests/support/ScrollTest.h"
#include "ui/lists/UIContentFiller.h"
#include "ui/lists/UILoopListView.h"
#include "ui/lists/UIScroller.h"
#include "ui/lists/UIWrapContent.h"
#include "ui/lists/UIWrapVarContent.h"

using namespace Engine;
using namespace Testing;
using testing::HasSubstr;

namespace {

const std::string Row = R"({"name": "Row", "active": false, "rect": {}})";
const std::string Column = R"({"type": "VerticalLayoutGroup", "spacing": 10})";
const std::string Fitter =
    R"({"type": "ContentSizeFitter", "horizontalFit": "PreferredSize", "verticalFit": "PreferredSize"})";

/// "53:1, 53:2, 53:3", in either direction.
std::string Fills(int event, int from, int to)
{
    std::string notes = Strings::Format("{0}:{1}", event, from);
    return from == to ? notes : notes + ", " + Fills(event, from < to ? from + 1 : from - 1, to);
}

// A list under test is reached from C++ through `view` and from Lua as `widget`. The global
// `destroy` removes the whole module at once, within the event that calls it.
class ListsTest : public ScrollTest {
public:
    ListsTest()
    {
        SetGlobal("destroy", Callback<void()>([this] { DestroyNow(module->Owner()); }));
    }

    // The content starts with a child "Sketch" that is not a row. It is gone after filling, as a
    // later count of children finds the seven rows alone.
    Ref<UIWrapContent> BuildWrap(int count, const std::string& layout = Column, bool horizontal = false)
    {
        const auto list = Build<UIWrapContent>(
            {.horizontal = horizontal,
             .content = layout + "," + Fitter + R"(, {"type": "UIWrapContent", "_renderItems": ["#Row"]})",
             .items = R"({"name": "Sketch", "rect": {}})",
             .siblings = Row});
        list->SetDataNum(count, true, true);
        RunFrames(2);
        return list;
    }
    // The layout's padding stands in for the rows that have no object, so top and bottom add up to
    // the same sum while the list scrolls.
    std::pair<int, int> Paddings() const
    {
        const Ref<RectOffset> padding = view->content->GetComponent<LayoutGroup>()->Padding();
        return {padding->top, padding->bottom};
    }

    /// Odd items are 80 high and even ones 100, with gaps of 10: item 2n + 1 starts 200 n from the first.
    Ref<UIWrapVarContent> BuildLog(int count, bool upwards = false, int ring = 10)
    {
        // The size is set from within the request, so the log can place the next item by it. The
        // second value is nil when the log only gives notice, and such a request is passed on to
        // `onAdd` alone.
        RunLua(R"(function onEvent(id, value)
            if id == 55 and value[1] then value[1].transform.sizeDelta = Vector2(100, 100 - value[0] % 2 * 20) end
            if id == 55 and onAdd then onAdd(value[0]) end
        end)");
        const auto list = Build<UIWrapVarContent>(
            {.content = R"({"type": "UIWrapVarContent", "_renderItems": ["#Row"], "_space": 10, "_maxGONum": )" +
                        std::to_string(ring) + R"(, "_controlGenerationDir": )" + (upwards ? "true}" : "false}"),
             .siblings = Row});
        // Content and row template are tied to the same corner, the bottom left for a log that
        // grows upwards and the top left otherwise, so positions count from the first item in
        // both.
        const Vector2 corner = upwards ? Vector2::Zero : Vector2::Up;
        view->content->SetAnchors(corner, corner);
        RectTransform::Of(*view->GetTransform().Find("Row"))->SetAnchors(corner, corner);
        list->SetNumber(count);
        RunFrames(2);
        return list;
    }

    void BuildLoopList()
    {
        Build<UILoopListView>({.beside = R"({"type": "ListView", "itemTemplates": ["Row"]}, {"type": "UILoopListView",
                                   "mScrollRect": "#View", "mLoopListView": "#View", "mItemPrefab": "Row"})",
                               .siblings = Row});
        RunFrames();
    }

    /// Template 0 is 100 high. Template 1 prefers 200, and is dynamic.
    void BuildScroller()
    {
        // The function's answer picks the template, by default 0 for even and 1 for odd items.
        // Event 142 also names the cell after its item, which lets a test find a cell by number.
        RunLua(R"(function screen.OnParam(id, control, index, cellIndex, cell)
            note(id .. ":" .. index)
            if id == 142 then cell.name = tostring(cellIndex) end
            if onEvent then onEvent(id, index) end
            return templateOf and templateOf(index) or index % 2
        end)");
        Build<BrelUI::UIScroller>({.beside = R"({"type": "Scroller"}, {"type": "BrelUI.UIScrollerNotchPadding"},
                                       {"type": "BrelUI.UIScroller", "cellPrefabs": ["Small", "Large"]})",
                                   .siblings = R"(
            {"name": "Small", "active": false, "rect": {}, "components": [{"type": "BrelUI.UIScrollSubView"}]},
            {"name": "Large", "active": false, "rect": {}, "components": [{"type": "LayoutElement", "preferredHeight": 200},
                {"type": "BrelUI.UIScrollSubView", "dynamicSize": true}]})"});
    }
    float Length() const { return view->content->Size().y; }
};

TEST_F(ListsTest, AListRecyclesItsRowsUnderAFinger)
{
    const auto list = BuildWrap(50);
    EXPECT_EQ(Notes(), Fills(53, 0, 6) + ", 54:0");
    // 50 rows of 100 with gaps of 10 make 5490. Seven rows have objects, so the other 43 are
    // padding at the bottom: 43 * 110 = 4730.
    EXPECT_EQ(Length(), 5490);
    EXPECT_EQ(Paddings(), std::pair(0, 4730));

    // After 120 row 0 has left the view, so its object becomes row 7 and 110 of padding change
    // from bottom to top. IsInView(8) holds although row 5 is the last one visible, so it is not a
    // test of what is on screen.
    Drag({0, 120}).Hold();
    EXPECT_EQ(Notes(), "53:7");
    EXPECT_EQ(Paddings(), std::pair(110, 4620));
    EXPECT_EQ(Visible(), "1 2 3 4 5");
    EXPECT_TRUE(Eval<bool>("widget:IsInView(8) and not widget:IsInView(9) and not widget:IsInView(0)"));
    // At 560 the first visible row is 5, so the objects move on to 5 to 11. Going back to 340
    // makes it 3, and rows are filled from the nearest outwards: 4, then 3.
    finger.MoveBy({0, 440}).Hold();
    EXPECT_EQ(Notes(), Fills(53, 8, 11));
    finger.MoveBy({0, -220}).Hold().Release();
    EXPECT_EQ(Notes(), "53:4, 53:3");
    EXPECT_EQ(Visible(), "3 4 5 6 7");
    EXPECT_EQ(view->content->ChildCount(), 7);

    // The list keeps its place at 340: it fills seven rows from 0 and then moves on by three, 7 to
    // 9. The length is 20 * 110 - 10 = 2190.
    RunLua("widget:InitItemSpace({}) widget:SetDataNum(20, true, false)");
    RunFrames();
    EXPECT_EQ(Notes(), Fills(53, 0, 9));
    EXPECT_EQ(Visible(), "3 4 5 6 7");
    EXPECT_EQ(Length(), 2190) << "the list's own padding is not taken for the layout's";

    // Three rows are shorter than the view, so the content springs back after the drag and no row
    // is filled twice.
    RunLua("widget:SetDataNum(3, true, true)");
    Drag({0, 200}).Release().Hold();
    EXPECT_EQ(Notes(), Fills(53, 0, 2));
    EXPECT_EQ(Visible(), "0 1 2");

    RunLua("widget:DestroyOldItem()");
    EXPECT_EQ(view->content->ChildCount(), 0);
    // Without a module the rows are still made, under the names that the list gives them.
    view->uiMod = nullptr;
    list->SetDataNum(2, true, true);
    RunFrames();
    EXPECT_EQ(Visible(), "Row(Clone)_0 Row(Clone)_1");
}

TEST_F(ListsTest, AListAtRestAllocatesNothing)
{
    BuildWrap(100'000);
    // The drag is held, released and held again so that the list comes to rest before counting
    // starts. Growth during the scrolling is allowed; the ten idle frames after it must not
    // allocate.
    Drag({0, 300}).Hold().Release().Hold();
    const AllocationCounter allocations;
    RunFrames(10);
    EXPECT_EQ(allocations.Count(), 0);
}

TEST_F(ListsTest, GridsAndHorizontalListsRecycleToo)
{
    BuildWrap(100, R"({"type": "GridLayoutGroup", "constraint": "FixedColumnCount", "constraintCount": 3})");
    view->SetVerticalNormalizedPosition(0);
    RunFrames(2);
    EXPECT_EQ(Visible(), "87 88 89 90 91 92 93 94 95 96 97 98 99");
    Drag({0, -400}).Hold().Release();
    EXPECT_EQ(Visible(), "75 76 77 78 79 80 81 82 83 84 85 86 87 88 89");

    // The layout's own padding of 30 shifts the rows: row 3 spans 330 to 430 and still shows at
    // 400. At 100 row 0, from 30 to 130, shows again.
    BuildWrap(50, R"({"type": "HorizontalLayoutGroup", "padding": {"left": 30, "right": 30}})", true);
    Drag({-400, 0}).Hold();
    EXPECT_EQ(Visible(), "3 4 5 6 7 8");
    finger.MoveBy({300, 0}, 3).Hold().Release();
    EXPECT_EQ(Visible(), "0 1 2 3 4 5");
}

TEST_F(ListsTest, AListThatCannotWorkHasNoItemsButStillReportsItsStart)
{
    // The first content has no layout, and in the second a spacing of -100 cancels the row's
    // height, so that the way from row to row is 0 and no count of rows fills the view. The
    // missing layout is logged once, however many calls follow.
    for (const char* layout : {R"({"type": "CanvasGroup"})", R"({"type": "VerticalLayoutGroup", "spacing": -100})"}) {
        BuildWrap(50, layout);
        RunLua("widget:SetDataNum(2147483647, true, false) widget:UpdatePadding() widget:OnScroll(Vector2(0, 0))");
        EXPECT_EQ(Notes(), "54:0");
    }
    EXPECT_THAT(TakeLog(LogKind::Error), testing::ElementsAre("<UIWrapContent> Content：缺少Layout!"));

    // Neither a negative count nor the largest int gives a row. At 110 a row the length for that
    // count would not fit an int.
    BuildWrap(-4);
    RunLua("widget:SetDataNum(2147483647, false, false) widget:UpdatePadding()");
    Drag({0, 400}).Release();
    EXPECT_EQ(Notes(), "54:0");
}

TEST_F(ListsTest, AListOutlivesWhatItsScriptDoesDuringAFill)
{
    const std::pair<const char*, const char*> cases[] = {{"error('oops')", "3 4 5 6 7"},
                                                         {"widget:SetDataNum(30, true, false)", "3 4 5 6 7"},
                                                         {"widget:DestroyOldItem()", ""}};
    for (const auto& [action, visible] : cases) {
        BuildWrap(50);
        // The handler clears `onEvent` before it acts, so the action happens in one fill only and
        // SetDataNum does not call itself without end.
        RunLua(std::string("function onEvent(id) if id == 53 then onEvent = nil ") + action + " end end");
        // After an error or a new count the list goes on and shows rows 3 to 7, as 340 asks for.
        // After DestroyOldItem it stays empty instead of finishing the fill.
        Drag({0, 340}).Hold();
        EXPECT_EQ(Visible(), visible) << action;
        finger.Release();
    }
    EXPECT_EQ(TakeLog(LogKind::Exception).size(), 1u);
}

TEST_F(ListsTest, AFillerFillsItsOwnRectangleAndStaysPut)
{
    Build<BrelUI::UIContentFiller>({.content = Column + R"(, {"type": "BrelUI.UIContentFiller", "controlId": 5,
                                        "_isVertical": true, "_renderItems": ["#Row"]})",
                                    .siblings = Row});
    RunLua("widget:SetDataNum(50, false, false)");
    // The drag brings no further requests: the filler takes the rows its rectangle holds once. A
    // later SetDataNum fills again but does not repeat event 54.
    Drag({0, 400}).Release();
    EXPECT_EQ(Notes(), Fills(53, 0, 6) + ", 54:0");
    RunLua("widget:SetDataNum(2, true, false)");
    EXPECT_EQ(Notes(), "53:0, 53:1");
}

TEST_F(ListsTest, ALogFollowsItsEndOrGivesNotice)
{
    BuildLog(4);
    RunLua("widget:SetNumber(30)");
    EXPECT_EQ(Notes(), Fills(55, 1, 30));
    // Only the first call has an effect. A negative number, a total below the present one and
    // items past the end are passed over, so 32 items remain: 16 pairs of 200 less the last gap,
    // 3190.
    RunLua("widget:AddNumber(2) widget:AddNumber(-1) widget:SetNumber(5) widget:DeleteNumber(33) widget:ScrollTo(33)");
    EXPECT_EQ(Notes(), "55:31, 55:32");
    EXPECT_EQ(Length(), 3190);

    // The ring of ten stood at 23 to 32 and is led back one item at a time, so each item from 22
    // to 5 is requested on the way.
    RunLua("widget:ScrollTo(5)");
    RunFrames();
    EXPECT_EQ(Notes(), Fills(55, 22, 5));
    EXPECT_EQ(Visible(), "5 6 7 8 9 10");
    // The view is away from the end, so it stays put, and each new item gives a notice with -1
    // instead of a request.
    RunLua("widget:AddNumber(2)");
    EXPECT_EQ(Notes(), "55:-1, 55:-1");

    Drag({0, 420}).Hold();
    EXPECT_EQ(Notes(), "55:4, " + Fills(55, 14, 18)) << "the first move counts as one upwards";
    EXPECT_EQ(Visible(), "9 10 11 12 13 14");
    // The offset goes from 820 to 120. Item 2 spans 90 to 190 and is the first one visible. The
    // way is split into steps of 20, so the ring follows in small moves.
    finger.MoveBy({0, -700}, 35).Hold().Release();
    EXPECT_EQ(Visible(), "2 3 4 5 6 7");

    Notes();
    // Deleting asks for the first ten again, and the length is that of the ten items placed, 5 *
    // 200 - 10 = 990, not that of all the items the log has.
    RunLua("widget:DeleteNumber(1)");
    EXPECT_EQ(Notes(), Fills(55, 1, 10));
    EXPECT_EQ(Length(), 990);
}

TEST_F(ListsTest, ALogJumpsToItsEndsAlsoWithAShortRing)
{
    BuildLog(100);
    // takeNotes() drops the requests of the long way to 51. ScrollHowMove(0) goes to the bottom
    // and (1) to the top by a jump: the ring is set down at its goal, and the items in between are
    // not requested.
    RunLua("widget:ScrollTo(51) takeNotes() widget:ScrollHowMove(0)");
    EXPECT_EQ(Notes(), Fills(55, 100, 91));
    EXPECT_EQ(Visible(), "96 97 98 99 100");
    RunLua("widget:ScrollHowMove(1)");
    EXPECT_EQ(Notes(), Fills(55, 1, 6));
    EXPECT_EQ(Visible(), "1 2 3 4 5 6");

    // The jump to the top filled six of the ring's ten places. The added numbers therefore
    // complete the ring with items 9 and 10 instead of giving notices.
    RunLua("widget:ScrollTo(3) takeNotes() widget:AddNumber(2)");
    EXPECT_EQ(Notes(), "55:9, 55:10");
    RunLua("widget:ScrollTo(5)");
    EXPECT_EQ(Visible(), "5 6 7 8 9 10");
    RunLua("widget:ScrollHowMove(0)");
    EXPECT_EQ(Visible(), "98 99 100 101 102");
    RunLua("widget:ScrollHowMove(1)");
    EXPECT_EQ(Visible(), "1 2 3 4 5 6");
}

TEST_F(ListsTest, ALogStacksUpwards)
{
    BuildLog(51, true);
    // Here the top is the newest item, so ScrollHowMove(1) leads through 11 to 50. One of the 51
    // items was deleted before.
    RunLua("widget:DeleteNumber(1) takeNotes() widget:ScrollHowMove(1)");
    EXPECT_EQ(Notes(), Fills(55, 11, 50));
    RunFrames();
    EXPECT_EQ(Visible(), "50 49 48 47 46");
    // 50 items are 4990 high, and item 46 starts at 4490 on the lower edge. 780 lower that edge is
    // at 3710, within item 38, which starts at 3690.
    Drag({0, 780}).Hold().Release();
    EXPECT_EQ(Visible(), "43 42 41 40 39 38");
    // ScrollTo puts item 21, which starts at 2000, on the lower edge, so it is the last one
    // listed. ScrollHowMove(0) again means the bottom, which here is item 1.
    RunLua("widget:ScrollTo(21)");
    EXPECT_EQ(Visible(), "26 25 24 23 22 21");
    RunLua("widget:ScrollHowMove(0)");
    EXPECT_EQ(Visible(), "6 5 4 3 2 1");
}

TEST_F(ListsTest, ALogTakesAnyRingAndCallsFromItsOwnEvent)
{
    // The ring's objects exist even for a log without items, while a ring of 0 or less has none.
    // Jumping and adding must then do nothing harmful.
    for (const auto& [count, ring] : {std::pair{0, 1}, {5, 0}, {5, -1}, {5, 1}}) {
        BuildLog(count, false, ring);
        RunLua("widget:ScrollHowMove(0) widget:ScrollHowMove(1) widget:ScrollTo(3) widget:AddNumber(1)");
        EXPECT_EQ(view->content->ChildCount(), std::max(ring, 0));
    }
    EXPECT_THAT(LuaErrorOf("widget:AddNumber(2147483647)"), HasSubstr("at most"));

    // When item 12 is requested, the script adds two more from within that request. Each item up
    // to 14 is still requested once and in order. `onAdd` clears itself first, so this happens
    // only once.
    RunLua("function onAdd(index) if index == 12 then onAdd = nil widget:AddNumber(2) widget:ScrollHowMove(0) end end");
    BuildLog(10);
    RunLua("widget:AddNumber(2) widget:ScrollHowMove(0)");
    RunFrames();
    EXPECT_EQ(Notes(), Fills(55, 1, 14));
    EXPECT_EQ(Visible(), "10 11 12 13 14");
}

TEST_F(ListsTest, ALoopListFillsByIndexAndReportsItsBottomOnce)
{
    BuildLoopList();
    Notes();
    // InitView fills 0 to 4, the refresh repeats 2, and MoveToIndex starts over at 1. Event 122
    // also comes while the bottom is out of view, so a script has to read BottomInView to know
    // which case it is.
    RunLua("widget:InitView(10) widget:RefreshItemByIndex(2) widget:MoveToIndex(1, 0)");
    EXPECT_EQ(Notes(), Fills(121, 0, 4) + ", 121:2, " + Fills(121, 1, 5) + ", 122");
    EXPECT_TRUE(Eval<bool>("widget:IsIndexInView(1) and not widget:IsIndexInView(0) and not widget.BottomInView"));

    // After 389 the last item is already filled but the bottom is not reported yet. Another 6
    // bring it into view, and holding and letting go add no second 122.
    Drag({0, 389});
    EXPECT_EQ(Notes(), Fills(121, 6, 9));
    finger.MoveBy({0, 6}).Hold().Release();
    EXPECT_EQ(Notes(), "122");
    EXPECT_TRUE(Eval<bool>("widget.BottomInView"));
    // The list keeps its place and asks again for 4 to 9. With two more items the bottom is out of
    // view once more, which is a change and gives a 122.
    RunLua("widget:SetDataNum(12, false)");
    EXPECT_EQ(Notes(), Fills(121, 4, 9) + ", 122");
    RunLua("widget:ResetView(2)");
    EXPECT_EQ(Notes(), "121:0, 121:1, 122");
}

TEST_F(ListsTest, ADestroyedListLetsGoOfWhatAScriptPutInItsEventValue)
{
    const std::tuple<std::function<void()>, std::function<Ref<Component>(SceneObject&)>, const char*> lists[] = {
        {[this] { BuildLog(0); }, [](SceneObject& copy) { return copy.GetComponentInChildren<UIWrapVarContent>(); },
         "widget:SetNumber(3)"},
        {[this] { BuildLoopList(); }, [](SceneObject& copy) { return copy.GetComponent<UILoopListView>(); },
         "widget:InitView(10) widget:MoveToIndex(1, 0)"},
    };
    // Building a log sets an `onEvent` of its own, so the one that inserts the functions has to be
    // set after build().
    for (const auto& [build, widgetOf, fill] : lists) {
        SCOPED_TRACE(fill);
        // Copies of one view, since a template stays until its scene goes.
        build();
        // The value of a log's request for an item, or of a loop list's bottom, is the list's own: the script adds to
        // it a function that holds the list.
        RunLua(R"(function onEvent(id, value)
            local list = widget
            if list and (id == 55 or id == 122) then
                value:Insert(#value, function() return list end)
                given = given + 1
            end
        end)");
        const auto giveAndForget = [&] {
            Ref<SceneObject> copy = Instantiate(Ref<SceneObject>(view->Owner()), module->GetTransform());
            SetGlobal("widget", widgetOf(*copy));
            RunFrames();
            RunLua("given = 0");
            RunLua(fill);
            RunFrames();
            ASSERT_GT(Eval<int>("given"), 0);
            RunLua("widget = nil");
            DestroyNow(*copy);
            // The reference would keep the destroyed object counted as alive, so it is dropped
            // before the collections start.
            copy = nullptr;
            // Lua lets go of its functions only as it collects, and of the list only once they are gone.
            for (int round = 0; round < 2; ++round) {
                RunFrames();
                RunLua("collectgarbage()");
            }
            RunFrames();
        };
        giveAndForget(); // The first fills what is made once.
        // The first pass may leave things behind that are made once, so only the second has to end
        // at the number it began with.
        const std::size_t before = Object::LiveCount();
        giveAndForget();
        EXPECT_EQ(Object::LiveCount(), before);
    }
}

TEST_F(ListsTest, AScrollerAsksForTemplatesAndKeepsSizes)
{
    BuildScroller();
    // The template is asked for all eight items, as the length needs each size: 4 * 100 + 4 * 200
    // = 1200. Cells are made only for the first four, which fill the view.
    RunLua("widget:SetDataNum(8)");
    RunFrames();
    EXPECT_EQ(Notes(), Fills(141, 0, 7) + ", " + Fills(142, 0, 3));
    EXPECT_EQ(Length(), 1200);
    // At 120 item 0 has left the view and item 4, from 600 to 700, has come in. The old cell is
    // returned before the new one is requested.
    Drag({0, 120}).Hold().Release();
    EXPECT_EQ(Notes(), "143:0, 142:4");
    EXPECT_NEAR(Eval<float>("widget:GetCurrentScrollPos()"), 120, 0.1f);
    RunLua("widget:JumpTo(4, 0, 0, false, 0, 0)");
    EXPECT_EQ(Visible(), "4 5 6 7");

    // A difference of 0.00005 is too small to count, and cell 4 comes from the template that is
    // not dynamic, so neither changes the length. Cell 5 is dynamic, and its 20 more are added.
    for (const auto& [cell, height, length] :
         {std::tuple{"5", 200.00005f, 1200.0f}, {"4", 150.0f, 1200.0f}, {"5", 220.0f, 1220.0f}}) {
        RectTransform::Of(*view->content->Find(cell))->SetSizeDelta({100, height});
        RunFrames();
        EXPECT_EQ(Length(), length);
    }

    // There is no template 7, so no cell is requested, and the three answers log one error between
    // them. The known sizes remain: 100 + 200 + 100 = 400.
    RunLua("function templateOf() return 7 end takeNotes() widget:SetDataNum(3)");
    EXPECT_EQ(Notes(), Fills(141, 0, 2));
    EXPECT_EQ(TakeLog(LogKind::Error).size(), 1u);
    RunFrames();
    EXPECT_EQ(Length(), 400);
    // Item 1 goes back from 200 to 100 and item 0 is set to 30: 30 + 100 + 100 = 230. Index 3 is
    // past the last of three items and raises a Lua error.
    RunLua("widget:RecoverCellSize(1) widget:ForceSetCellSize(0, 30) widget:ForceSetDirty()");
    RunFrames();
    EXPECT_EQ(Length(), 230);
    EXPECT_NE(LuaErrorOf("widget:ForceSetCellSize(3, 1)"), "");
}

TEST_F(ListsTest, ANotchIsAddedToTheTopPadding)
{
    BuildScroller();
    const auto group = Add<LayoutGroup>(R"({"rect": {}, "components": [{"type": "BrelUI.UIScrollerNotchPadding"},
        {"type": "VerticalLayoutGroup", "padding": {"top": 8, "left": 3}}, {"type": "BrelUI.LayoutGroupNotchPadding"}]})");
    EXPECT_TRUE(Logged("Start Top 8"));
    RunLua("widget:SetDataNum(1)");
    // The safe area leaves out 4 percent of 1920 at the top, 76.8, which becomes 77: the group's
    // own 8 gives 85, and one item of 100 gives 177. The size changes after the components have
    // started, so they must notice it while running.
    Screen::SetDisplaySize(1080, 1920);
    Screen::SetSafeArea({0, 0, 1080, 1920 * 0.96f});
    RunFrames(3);
    EXPECT_EQ(group->Padding()->top, 85);
    EXPECT_EQ(group->Padding()->left, 3);
    EXPECT_EQ(Length(), 177);
}

TEST_F(ListsTest, AScreenMayDestroyItselfFromAnyEventOfAList)
{
    const std::pair<std::function<void()>, const char*> lists[] = {
        {[this] { BuildWrap(50); }, "widget:SetDataNum(40, true, false)"},
        {[this] { BuildLog(10); }, "widget:AddNumber(9) widget:DeleteNumber(1) widget:ScrollHowMove(0)"},
        {[this] { BuildLoopList(); }, "widget:InitView(20)"},
        {[this] { BuildScroller(); }, "widget:SetDataNum(9)"}};
    for (const auto& [build, start] : lists) {
        // Events are counted down so that the module is destroyed at the first, fourth and later
        // ones, that is at different points within a fill or a scroll. Each list has to produce at
        // least 15 events, or the view would survive and the check fail.
        for (const int fatalEvent : {1, 4, 8, 11, 15}) {
            // The handler of the round before must not run while the next list is built.
            RunLua("onEvent = nil");
            build();
            SetGlobal("left", fatalEvent);
            RunLua(R"(function onEvent(id)
                if id ~= 51 and id ~= 52 then left = left - 1 end
                if left == 0 then onEvent = nil destroy() end
            end)");
            RunLua(start);
            // The start itself may already have destroyed the view, and then there is nothing left
            // to drag.
            if (view)
                Drag({0, 1200}).Release();
            RunFrames(2);
            EXPECT_FALSE(view) << start << fatalEvent;
            // The same calls are made on the destroyed widget. They may raise a Lua error, which
            // is caught here and not compared.
            LuaErrorOf(start);
        }
    }
}

} // namespace
