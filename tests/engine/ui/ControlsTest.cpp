/*
 * Plays simulated finger, mouse and keyboard input against controls on a canvas and checks the
 * values, events and layout that result. ControlsTest owns the canvas, one finger and a string in
 * which listeners record what they hear; ScrollingTest adds a scroll view that the scrolling, list
 * and scroller tests share. Controls are built from JSON, where references such as "Handle", ".."
 * or "." are paths from the object that holds them. Input calls and frame runs alternate, because
 * much of what is checked takes effect in a later frame. Many expected numbers follow from the
 * sizes in the JSON, so changing a size means recomputing them.
 */
#include "engine/device/Input.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/CanvasDraw.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/CanvasScaler.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Dropdown.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Scrollbar.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/scrolling/ListView.h"
#include "engine/ui/scrolling/Scroller.h"
#include "engine/ui/text/Text.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Finger.h"

using namespace Engine;
using namespace Testing;
using testing::ElementsAre;

namespace {

// Appends "name:event " to a string owned by the test, so one string shows the order across
// several objects. The pointer must be set before the first event, since Note dereferences it
// without a check.
struct PressListener : Component, PointerDownHandler, PointerUpHandler, PointerClickHandler, DropHandler {
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnDrop(PointerEventData&) override { Note("drop"); }
    void Note(const char* event) { *heard += Name() + ":" + event + " "; }

    std::string* heard = nullptr;
};

// Hears the press and drop events too, through its base, so a press and a drag on the same object
// land in one record.
struct DragListener : PressListener, BeginDragHandler, DragHandler, EndDragHandler {
    void OnBeginDrag(PointerEventData&) override { Note("begin"); }
    void OnDrag(PointerEventData&) override { Note("drag"); }
    void OnEndDrag(PointerEventData&) override { Note("end"); }
};

class ControlsTest : public EngineTest {
public:
    // Returns the first T found on the spawned object or below it, so T may sit on a child of the
    // JSON root. Frames run before the return so that the test meets a control that has already
    // been through layout.
    template <class T>
    Ref<T> Add(std::string_view json)
    {
        const Ref<T> control = Spawn(json, canvas)->GetComponentInChildren<T>();
        RunFrames();
        return control;
    }
    // Empties the record as it returns it, so an expectation covers just the events since the
    // previous call.
    std::string Heard() { return std::exchange(heard, ""); }

    Ref<RectTransform> canvas = MakeCanvas();
    Finger finger;
    std::string heard;
};

TEST_F(ControlsTest, PointerEventsGoToTheNearestHandlerInOrder)
{
    // B has no graphic of its own: its unnamed child takes the hit and the event climbs to the
    // nearest ancestor with a handler. A is 400 wide, so a point at a tenth of its size lies on A
    // but clear of B.
    const auto outer =
        Add<Graphic>(R"({"name": "A", "rect": {"sizeDelta": [400, 400]}, "components": [{"type": "Image"}],
        "children": [{"name": "B", "rect": {}, "children": [{"rect": {}, "components": [{"type": "Image"}]}]}]})");
    Transform& inner = outer->GetTransform().GetChild(0);
    outer->Owner().AddComponent<DragListener>()->heard = &heard;
    inner.Owner().AddComponent<PressListener>()->heard = &heard;

    // A move of 9 is still a click, while 20 starts a drag.
    finger.Press(inner).MoveBy({9, 0}).Release();
    EXPECT_EQ(Heard(), "B:down B:up B:click ");
    finger.Press(inner).MoveBy({20, 0}).Release();
    // B handles presses but not drags, so the drag goes to A. The press is then taken from B,
    // which gets its up early and no click, yet B still receives the drop because the pointer is
    // released over it.
    EXPECT_EQ(Heard(), "B:down A:begin B:up A:drag B:drop A:end ");
    finger.Press(Finger::PointOn(*outer, {0.1f, 0.1f})).MoveBy({20, 0}).Hold(2).Release();
    // Here the pressed and the dragged object are the same, so the press survives the drag and the
    // click still comes, before the drop and the end.
    EXPECT_EQ(Heard(), "A:down A:begin A:drag A:up A:click A:drop A:end ");

    // With multi-touch off the second finger goes unheard while the first is held. Disabling the
    // event system then ends the held press with an up but without a click.
    EventSystem::Current().multiTouchEnabled = false;
    finger.Press(inner);
    Finger(1).Tap(inner);
    EventSystem::Current().enabled = false;
    finger.Release();
    EXPECT_EQ(Heard(), "B:down B:up ");
}

TEST_F(ControlsTest, CollidersTakePointersWhereNoGraphicCoversThem)
{
    // The camera stands at -10 and the box at the origin, so a tap on the middle of the canvas,
    // which has no graphic yet, passes through to the collider. The image added afterwards lies in
    // front and takes the same tap.
    Spawn(R"({"position": [0, 0, -10], "components": [{"type": "Camera"}, {"type": "PhysicsRaycaster"}]})");
    Spawn(R"({"name": "Box", "components": [{"type": "BoxCollider"}]})")->AddComponent<PressListener>()->heard = &heard;
    finger.Tap(*canvas);
    EXPECT_EQ(Heard(), "Box:down Box:up Box:click ");
    finger.Tap(*Add<Graphic>(R"({"rect": {}, "components": [{"type": "Image"}]})"));
    EXPECT_EQ(Heard(), "");
}

TEST_F(ControlsTest, AButtonClicksOnlyWhenUsableAndReleasedOverIt)
{
    const auto button = Add<Button>(R"({"rect": {}, "components": [{"type": "CanvasGroup"}], "children": [
        {"rect": {}, "components": [{"type": "Image"}, {"type": "Button"}]}]})");
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    finger.Press(*button);
    EXPECT_EQ(button->targetGraphic->Tint(), button->pressedColor);
    // The first release makes the one click. The second press is released 200 away, outside the
    // button, and mouse button 1 does not click, so the count stays at 1 until mouse button 0 is
    // used.
    finger.Release().Press(*button).MoveBy({200, 0}).Release();
    ClickMouse(Finger::PointOn(*button), 1);
    EXPECT_EQ(clicks, 1);
    ClickMouse(Finger::PointOn(*button), 0);
    EXPECT_EQ(clicks, 2);

    // The group sits on the parent, so this also shows that a button obeys the groups above it.
    button->GetComponentInParent<CanvasGroup>()->SetInteractable(false);
    finger.Tap(*button);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(button->targetGraphic->Tint(), button->disabledColor);
}

TEST_F(ControlsTest, AToggleGroupKeepsExactlyOneOn)
{
    const auto group = Add<ToggleGroup>(R"({"rect": {}, "components": [{"type": "ToggleGroup"},
        {"type": "HorizontalLayoutGroup"}], "children": [
        {"name": "A", "rect": {}, "components": [{"type": "Image"}, {"type": "Toggle", "group": "..", "isOn": true}]},
        {"name": "B", "rect": {}, "components": [{"type": "Image"}, {"type": "Toggle", "group": ".."}]}]})");
    const auto toggles = group->GetComponentsInChildren<Toggle>();
    // The name is captured by value because the listener outlives the loop variable.
    for (const auto& toggle : toggles)
        toggle->onValueChanged.Add([&, name = toggle->Name()](bool on) { heard += name + (on ? "+" : "-"); });
    // The first tap switches A off and B on, reported in that order. The second would leave the
    // group with none on, so it is refused and reports nothing; with allowSwitchOff set, the same
    // tap goes through.
    finger.Tap(*toggles[1]).Tap(*toggles[1]);
    EXPECT_EQ(Heard(), "A-B+");
    group->allowSwitchOff = true;
    finger.Tap(*toggles[1]);
    EXPECT_EQ(Heard(), "B-");
}

TEST_F(ControlsTest, ASliderJumpsToAPressButNotUnderAGrabbedHandle)
{
    const auto slider = Add<Slider>(R"({"rect": {"sizeDelta": [200, 40]}, "components": [{"type": "Image"},
        {"type": "Slider", "value": 50, "maxValue": 100, "handleRect": "Handle", "fillRect": "Fill"}], "children": [
        {"name": "Fill", "rect": {"sizeDelta": [0, 0]}}, {"name": "Handle", "rect": {"sizeDelta": [40, 0]}}]})");
    // At value 50 the 40 wide handle covers 80 to 120 of the slider's 200. A press at 0.55 is x =
    // 110, on the handle but 10 off its centre, and must not move the value. Dragging by 4 then
    // adds 4 / 200 of the range, giving 52, although 4 is too short a move to start a drag
    // elsewhere.
    finger.Press(Finger::PointOn(*slider, {0.55f, 0.5f}));
    EXPECT_EQ(slider->Value(), 50);
    finger.MoveBy({4, 0}).Release();
    EXPECT_NEAR(slider->Value(), 52, 0.01f);
    // x = 20 is clear of the handle, so the value jumps to 10 and the fill takes a tenth of 200,
    // which is 20. The drag of 900 runs far past the end and is held at the maximum.
    finger.Press(Finger::PointOn(*slider, {0.1f, 0.5f}));
    EXPECT_NEAR(slider->fillRect->Size().x, 20, 0.01f);
    finger.MoveBy({900, 0}).Release();
    EXPECT_EQ(slider->Value(), 100);
}

TEST_F(ControlsTest, AnInputFieldEditsValidatesAndShowsThePartAroundTheCaret)
{
    const auto field = Add<InputField>(R"({"rect": {}, "components": [{"type": "Image"},
        {"type": "InputField", "textComponent": "Text", "characterLimit": 20}],
        "children": [{"name": "Text", "rect": {}, "components": [{"type": "Text", "fontSize": 20}]}]})");
    // Returning 0 drops the character, so '!' never enters the text.
    field->onValidateInput = [](const std::string&, int, int code) { return code == '!' ? 0 : code; };
    field->onEndEdit.Add([&](const std::string& text) { heard += text; });
    // Text and key are fed together before any frame runs, and the field must apply the text
    // first: if End came before "b", the result would be "a日b". The Space key event itself adds no
    // character, as characters come from FeedText.
    const auto type = [](std::string_view text, Key key) {
        Input::FeedText(text);
        Input::FeedKey(key, true);
        Input::FeedKey(key, false);
        RunFrames(2);
    };
    // The field has no focus yet, so nothing of this may turn up in its text.
    type("unheard", Key::Space);
    finger.Tap(*field);
    // Leaves "añ日" with the caret before 日. Backspace then removes ñ, a two-byte character, and
    // "b" goes in at the caret, giving "ab日".
    type("añ!日", Key::Left);
    type("", Key::Backspace);
    type("b", Key::End);
    EXPECT_EQ(field->GetText(), "ab日");
    // Three characters are present and the limit is 20, so 17 of these 26 are accepted, up to "g".
    // They are too wide for the field, so the text component holds just the end part around the
    // caret, while the field keeps the whole text and reports it at the end of editing.
    type("0123456789abcdefghijklmnop", Key::Space);
    EXPECT_THAT(field->textComponent->GetText(), testing::EndsWith("defg"));
    EXPECT_LE(field->textComponent->PreferredWidth(), 101);
    finger.Tap({1, 1});
    EXPECT_EQ(Heard(), "ab日0123456789abcdefg");
}

TEST_F(ControlsTest, ADropdownListsItsOptionsAndTakesTheOneTapped)
{
    const auto dropdown = Add<Dropdown>(R"({"rect": {}, "components": [{"type": "Text"},
        {"type": "Dropdown", "options": ["a", "b"], "captionText": ".", "list": "List", "item": "List/Item"}],
        "children": [{"name": "List", "rect": {"anchoredPosition": [0, -100]},
            "components": [{"type": "VerticalLayoutGroup"}],
            "children": [{"name": "Item", "rect": {}, "components": [{"type": "Text"}, {"type": "Button"}]}]}]})");
    // The first tap finishes before the argument of the second is evaluated, so the buttons are
    // looked up once the list has been opened and filled. Index 1 is option "b".
    finger.Tap(*dropdown).Tap(*dropdown->list->GetComponentsInChildren<Button>().at(1));
    EXPECT_EQ(dropdown->captionText->GetText(), "b");
    EXPECT_FALSE(dropdown->list->ActiveSelf());
}

// The base class is constructed first, so the canvas exists when the initialiser of view calls
// Add.
class ScrollingTest : public ControlsTest {
public:
    /// 500 tall, over a content of 2000.
    Ref<ScrollView> view = Add<ScrollView>(R"({"rect": {"sizeDelta": [300, 500]}, "components": [{"type": "Image"},
        {"type": "RectMask"}, {"type": "ScrollView", "content": "Content", "horizontal": false}], "children": [
        {"name": "Content", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0, 1], "sizeDelta": [0, 2000]}}]})");
    Ref<SceneObject> row = Template(R"({"name": "Row", "rect": {}, "components": [{"type": "ScrollerCell"}]})");

    // The content hangs from the top edge of the view, so this is 0 at the top, grows as the view
    // scrolls down, and is 2000 - 500 = 1500 at the end.
    float Offset() const { return view->content->AnchoredPosition().y; }
    /// Below the top of the view.
    float TopOf(const RectTransform& item) const { return 250 - item.BoundsIn(view->ViewRect()).Max().y; }
};

TEST_F(ScrollingTest, AFlingSlowsByTheRateAndReportsOnceAFrame)
{
    int reports = 0;
    view->onValueChanged.Add([&](Vector2) { ++reports; });
    EXPECT_EQ(view->NormalizedPosition(), (Vector2{0, 1}));
    // Eleven steps of 10 vertical units, one a frame. The first starts the drag and sets its
    // origin, so the content follows the other ten, 100 in all, with one report for each.
    // Horizontal scrolling is off, so the 30 sideways is ignored.
    finger.Press(*view).MoveBy({30, 110}, 11);
    EXPECT_EQ(view->content->AnchoredPosition(), (Vector2{0, 100}));
    EXPECT_EQ(reports, 10);

    finger.Release();
    float expected = Offset();
    // Repeats the view's slowing frame by frame at 60 frames a second: a second leaves 0.135 of
    // the speed, and below 1 unit a second it stops. A speed of 600 would coast about 294 units
    // and stop after some 3.2 seconds, within the 5 that are run.
    for (float speed = view->velocity.y; (speed *= std::pow(0.135f, 1 / 60.0f)) >= 1;)
        expected += speed / 60;
    EXPECT_GT(expected, 300);
    RunSeconds(5);
    EXPECT_NEAR(Offset(), expected, 0.1f);

    reports = 0;
    // Two writes in one frame give a single report, made when the frame runs and not inside the
    // setter. Normalized 0 is the bottom, hence an offset of 1500.
    view->SetVerticalNormalizedPosition(0.5f);
    view->SetVerticalNormalizedPosition(0);
    EXPECT_EQ(reports, 0);
    RunFrames(3);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(Offset(), 1500);
}

TEST_F(ScrollingTest, EachMovementTypeHasItsOwnWayPastTheEnd)
{
    // Unrestricted has to stay last: it leaves the content at -200, while the other two return to
    // 0, where the next round must start.
    for (const auto& [type, pulled, rested] : {std::tuple(MovementType::Clamped, 0.0f, 0.0f),
                                               {MovementType::Elastic, -90.16f, 0.0f},
                                               {MovementType::Unrestricted, -200.0f, -200.0f}}) {
        view->movementType = type;
        // The first move starts the drag, so the second pulls by exactly 200. Elastic gives way
        // less the further it is pulled: 500 * (1 - 1 / (200 * 0.55 / 500 + 1)) = 90.16. Holding
        // still before the release lets the speed die, so no fling follows.
        finger.Press(*view).MoveBy({0, -20}).MoveBy({0, -200}).Hold();
        EXPECT_NEAR(Offset(), pulled, 0.1f);
        finger.Release().Hold(120);
        EXPECT_NEAR(Offset(), rested, 0.02f);
    }
    EXPECT_GT(view->VerticalNormalizedPosition(), 1);
    view->SetEnabled(false);
    finger.Press(*view).MoveBy({0, 100}, 4).Release();
    EXPECT_NEAR(Offset(), -200, 0.02f);
}

TEST_F(ScrollingTest, AScrollBarAndTheWheelMoveTheView)
{
    const auto bar = Add<Scrollbar>(R"({"rect": {"anchoredPosition": [200, 0], "sizeDelta": [20, 400]}, "components": [
        {"type": "Image"}, {"type": "Scrollbar", "handleRect": "Handle", "direction": "BottomToTop"}],
        "children": [{"name": "Handle", "rect": {"sizeDelta": [0, 0]}}]})");
    view->verticalScrollbar = bar;
    RunFrames();
    // The view shows 500 of 2000, so the handle takes a quarter of the 400 long bar. That leaves
    // 300 of travel, and dragging it 150 scrolls half of 1500, which is 750.
    EXPECT_EQ(bar->HandleRect()->Size().y, 100);
    finger.Press(*bar->HandleRect()).MoveBy({0, -150}).Release();
    EXPECT_NEAR(Offset(), 750, 0.1f);
    RunFrames();
    // The wheel acts on what lies under the mouse, so the mouse must be over the view first. The
    // amount is large enough to reach the top, which is value 1 on a bar running from bottom to
    // top.
    Input::FeedMouseMove(Finger::PointOn(*view));
    Input::FeedScroll(100);
    RunFrames();
    EXPECT_EQ(bar->Value(), 1);
}

TEST_F(ScrollingTest, AListShowsMeasuredItemsEdgeToEdgeFromAFewObjects)
{
    const auto list = view->Owner().AddComponent<ListView>();
    list->itemTemplates = {row};
    list->spacing = 10;
    list->Init(100'000, [](Ref<ListView> asking, int index) {
        EXPECT_TRUE(index >= 0 && index < asking->ItemCount());
        const auto item = asking->TakeItem("Row");
        item->Owner().name = std::to_string(index);
        // Heights repeat as 60, 110, 160, so the list can't work out positions from one fixed size
        // and has to measure the items it shows.
        item->SetSizeDelta({100, 60.0f + index % 3 * 50});
        return item;
    });
    // Walks the shown items from the top: the first must start at or above the edge of the view,
    // the next ones must follow at height plus spacing, and the last must reach 500, so no gap
    // shows.
    const auto expectCovered = [&] {
        float end = TopOf(*list->ShownItemAt(0));
        EXPECT_LE(end, 0.5f);
        for (int i = 0; i < list->ShownCount(); ++i) {
            EXPECT_NEAR(TopOf(*list->ShownItemAt(i)), end, 0.5f);
            end += list->ShownItemAt(i)->Size().y + 10;
        }
        EXPECT_GE(end, 500);
    };
    list->MoveToIndex(500, 30);
    EXPECT_EQ(TopOf(*list->ShownItemOfIndex(500)), 30);
    expectCovered();

    // The item under the finger stays under it while those around it are measured.
    finger.Press(*view).MoveBy({0, -20}).MoveBy({0, -400}, 20).Hold().Release();
    EXPECT_NEAR(TopOf(*list->ShownItemOfIndex(500)), 430, 0.5f);
    expectCovered();
    view->SetVerticalNormalizedPosition(0.5f);
    RunFrames();
    // The items in between were never measured, so the position rests on estimated sizes and may
    // be a few items off.
    EXPECT_NEAR(std::stoi(list->ShownItemAt(0)->Name()), 50'000, 10);

    // The view was near item 50,000, so the shrunken list has to come back to its last item, whose
    // bottom edge meets that of the view, 250 below the centre.
    list->SetItemCount(20, false);
    EXPECT_EQ(list->ShownItemAt(list->ShownCount() - 1)->Name(), "19");
    EXPECT_NEAR(list->ItemCorner(*list->ShownItemOfIndex(19), ListView::Corner::BottomLeft).y, -250, 0.01f);
    expectCovered();
    // Three neighbouring items with their spacing take 360, so about five cover the view. The low
    // limit shows that objects are reused after all these jumps.
    EXPECT_LE(view->content->ChildCount(), 8);
    list->Reset(0);
    EXPECT_EQ(list->ShownCount(), 0);
}

TEST_F(ScrollingTest, AProviderMayChangeOrDestroyItsList)
{
    const auto list = view->Owner().AddComponent<ListView>();
    list->itemTemplates = {row};
    bool destroys = false;
    // The provider calls back into the list in the middle of filling. At index 3 it cuts the count
    // to 2, so the item it then returns is already out of range and must not be shown.
    list->Init(50, [&](Ref<ListView> asking, int index) {
        const auto item = asking->TakeItem("Row");
        if (index == 3)
            asking->SetItemCount(2, false);
        if (destroys)
            DestroyNow(asking->Owner());
        return item;
    });
    RunFrames();
    EXPECT_EQ(list->ShownCount(), 2);
    destroys = true;
    // Asks the provider for item 1 again, and this time it destroys the list's owner before
    // returning. The list must not touch itself after that call, and the reference must then test
    // as empty.
    list->RefreshItem(1);
    RunFrames();
    EXPECT_FALSE(list);
}

TEST_F(ScrollingTest, NoNumberThatAScriptWritesCrashesOrHangsAControl)
{
    Spawn(
        R"({"rect": {}, "components": [{"type": "CanvasGroup"}, {"type": "GridLayoutGroup"}, {"type": "SafeAreaInset"}],
        "children": [
        {"rect": {}, "components": [{"type": "Text", "text": "a b", "bestFit": true}, {"type": "ContentSizeFitter"},
                                    {"type": "InputField", "textComponent": ".", "text": "a b"}]},
        {"rect": {}, "components": [{"type": "Image", "imageType": "Filled", "fillMethod": "Radial360"},
            {"type": "VerticalLayoutGroup"}, {"type": "Slider", "handleRect": "Handle"}, {"type": "Scrollbar"}],
         "children": [{"name": "Handle", "rect": {}, "components": [{"type": "LayoutElement"}]}]}]})",
        view->GetTransform());
    canvas->Owner().AddComponent<CanvasScaler>();
    const auto list = view->Owner().AddComponent<ListView>();
    list->itemTemplates = {row};
    list->Init(20, [](Ref<ListView> asking, int) { return asking->TakeItem("Row"); });

    std::vector<CanvasDraw> draws;
    for (const Ref<UIBehaviour>& control : canvas->GetComponentsInChildren<UIBehaviour>()) {
        for (const Member* member : control->GetType().AllMembers()) {
            // Picks what a script can write: fields, and properties with a setter, leaving out
            // static and read-only members.
            const bool isValue = member->kind == Member::Kind::Field || member->setter;
            if (!isValue || member->isStatic || !Has(member->access, ScriptOnly) || Has(member->access, ReadOnly))
                continue;
            const Any before = member->Read(*control);
            // 3e38 is close to the largest float, so merely doubling it overflows to infinity
            // inside a layout sum.
            for (const float number : {NAN, INFINITY, 3e38f, -3e38f, 0.0f, -1.0f}) {
                const Any value(*member->type, nullptr);
                // Tries the number as it is, then as a vector with it in both components. A member
                // whose type accepts neither is left.
                if (!Any(number).ConvertTo(*member->type, value.Data()) &&
                    !Any(Vector2{number, number}).ConvertTo(*member->type, value.Data()))
                    break;
                member->Write(*control, value);
                // The drag runs frames and input with the bad value in place, and collecting the
                // draws builds the geometry from it. The old value is then restored, so values are
                // tried one at a time.
                finger.Press({360, 640}).MoveBy({0, 30}).Release();
                CanvasSource::CollectAll(draws);
                member->Write(*control, before);
            }
        }
    }
    // The list must still work after all this: three rows, 100 tall and without spacing, so the
    // second starts at 100.
    list->Reset(3);
    EXPECT_EQ(list->ShownCount(), 3);
    EXPECT_EQ(TopOf(*list->ShownItemAt(1)), 100);
}

struct Cells : Component, ScrollerDataSource {
    int GetNumberOfCells(Scroller&) override { return count; }
    // Even cells are 90 and odd ones 190, so a pair with two spacings of 10 takes 300, the step
    // behind the positions expected below.
    float GetCellViewSize(Scroller&, int index) override { return index % 2 ? 190 : 90; }
    Ref<ScrollerCell> GetCellView(Scroller& scroller, int index, int) override
    {
        filled.push_back(index);
        return scroller.TakeCell(*cell);
    }

    int count = 100;
    Ref<ScrollerCell> cell;
    std::vector<int> filled;
};

TEST_F(ScrollingTest, AScrollerFillsRecyclesAndJumps)
{
    const auto scroller = view->Owner().AddComponent<Scroller>();
    const auto cells = Make<Cells>();
    std::vector<int> recycled;
    cells->cell = row->GetComponent<ScrollerCell>();
    scroller->spacing = 10;
    scroller->padding->top = 40;
    scroller->cellWillRecycle = [&](Ref<ScrollerCell> cell) { recycled.push_back(cell->dataIndex); };
    scroller->SetDataSource(cells);
    RunFrames();
    // 50 * 90 + 50 * 190 + 99 * 10 + 40 = 15030.
    EXPECT_EQ(view->content->Size().y, 15030);
    scroller->SetScrollPosition(200);
    // At the top the view covers cells 0 to 3. Scrolled to 200 it covers 200 to 700: cell 0 ended
    // at 130 and is recycled, and cell 4 starts at 640 and is filled. Cells that stay in view are
    // not asked for again.
    EXPECT_THAT(cells->filled, ElementsAre(0, 1, 2, 3, 4));
    EXPECT_THAT(recycled, ElementsAre(0));

    scroller->JumpToDataIndex(10, 0.5f, 0.5f, false, 0, 1);
    // Ten cells before it take 1500 after the padding of 40. Half the cell is 45 and half the view
    // 250, which centres cell 10 at 1335.
    EXPECT_EQ(scroller->ScrollPosition(), 40 + 1500 + 45 - 250);
    scroller->JumpToDataIndex(20, 0, 0, true, 3, 0.5f);
    RunSeconds(0.25f);
    EXPECT_NEAR(scroller->ScrollPosition(), (1335 + 3030) / 2, 100);
    RunSeconds(0.3f);
    // Cell 20 starts at 40 + 3000, and the fourth argument counts the spacing of 10 before it as
    // part of the cell, hence 3030. The move takes 0.5 seconds and 0.55 have run.
    EXPECT_EQ(scroller->ScrollPosition(), 3030);

    // The data shrinks while the view is far down, so the rebuild must also bring the scroll
    // position back to the top, where the one cell sits below the padding.
    cells->count = 1;
    scroller->MarkForRebuild();
    RunFrames();
    const auto shown = view->content->GetComponentsInChildren<ScrollerCell>();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(TopOf(shown[0]->GetRectTransform()), 40);
}

} // namespace
