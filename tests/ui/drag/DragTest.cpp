/*
 * Drags controls about with a simulated finger and checks where objects end up and what the
 * module's Lua table notes along the way. The fixture replaces the event function with one that
 * writes points relative to the middle of the screen, so expected strings read as distances from
 * the first press. Moves are split into steps on purpose, because the step that begins a drag is
 * treated differently from those after it. One test uses no notes but counts live objects, to show
 * that destroyed controls are freed.
 */
#include "engine/graphics/Camera.h"
#include "engine/ui/scrolling/ScrollView.h"
#include "tests/support/WidgetTest.h"
#include "ui/drag/DragComp.h"
#include "ui/drag/NestedScrollRect.h"
#include "ui/drag/UIDragSensor.h"
#include "ui/drag/UIDragger.h"

using namespace Engine;
using namespace Testing;

namespace {

// Half of 720 by 1280. The Lua function `shown` subtracts the same two numbers, so both have to
// change together.
constexpr Vector2 Middle{360, 640};

class DragTest : public WidgetTest {
public:
    /// Notes an array as its elements, and a point as "x,y" from the middle of the screen.
    DragTest()
    {
        // A point reaches Lua as a table and an event's list as userdata, indexed from 0, so the
        // type tells them apart. Event 82 has its own branch since it holds two points, and of 83
        // and 84 just the first element is noted. `onEvent` runs after the note, so an event whose
        // handler destroys the module is still recorded.
        RunLua(R"(
            local function shown(v) return type(v) == "table" and (v.x - 360) .. "," .. (v.y - 640) or v end
            function screen.OnEvent(id, control, value)
                if id == 82 then note(id, control, value[0], shown(value[1]), shown(value[2]), value[3])
                elseif id == 83 or id == 84 then note(id, control, value[0])
                elseif type(value) == "userdata" then note(id, value[0], shown(value[1]), value[2])
                elseif type(value) == "table" then note(id, control, value.x, value.y)
                else note(id, control, value) end
                if onEvent then onEvent(id) end
            end)");
        OpenModule();
    }

    // The fields are pasted after a comma, so they must not be empty. The child "Ghost" is there
    // for tests that drag something other than the control itself.
    Ref<UIDragger> AddDragger(const std::string& fields)
    {
        return Add<UIDragger>(R"({"rect": {}, "children": [{"name": "Ghost", "rect": {}}], "components": [
            {"type": "UIImage"}, {"type": "UIDragger", "controlID": 3, )" +
                              fields + "}]}");
    }
};

TEST_F(DragTest, ADraggerMovesItsObjectByItsModeAndLimit)
{
    // In offset mode the finger's way is cut to the limit first and scaled after: {60, -10}
    // becomes {20, -10} and then {40, -20}. Phase 2, beyond the limit, is not reported there, as y
    // stayed within it; with {-60, -30} both axes pass 20 and it is. Without a navigation field
    // the object goes to the finger, so the 5 pixels at the start count too: 5 + 60 + 1 = 66.
    const struct {
        std::string fields;
        Vector2 move, expected;
        bool beyondLimit;
    } cases[] = {
        {R"("navigation": "offset", "scale": 2, "moveLimit": [20, 20])", {60, -10}, {40, -20}, false},
        {R"("navigation": "offset", "scale": 2, "moveLimit": [20, 20], "normalization": true)",
         {60, -10},
         {40, 20},
         false},
        {R"("navigation": "offset", "moveLimit": [20, 20])", {-60, -30}, {-20, -20}, true},
        {R"("navigation": "offset", "scale": 2)", {60, -30}, {120, -60}, false},
        {R"("offset": [1, 2])", {60, -30}, {66, -28}, false},
        // In follow mode it is the position itself that is compared with the limit.
        {R"("moveLimit": [20, 40], "dragObj": "Ghost")", {60, -30}, {20, -30}, true},
        {R"("canDrag": false)", {60, -30}, {0, 0}, false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.fields);
        const Ref<UIDragger> dragger = AddDragger(each.fields);
        // The drag begins 5 pixels right of the middle.
        finger.Press(Middle + Vector2{-10, 0}).MoveBy({15, 0}).MoveBy(each.move).Release();
        EXPECT_THAT(dragger->dragObj->Position(), IsNear(Vector3::From(Middle + each.expected)));
        // Control 3 notes phase 2 of event 82 when the limit is passed. The closing space keeps
        // other numbers that begin with 2 from matching.
        EXPECT_EQ(Notes().find("82 3 2 ") != std::string::npos, each.beyondLimit);
        // The next dragger appears in the same place, so the old one has to go before the finger
        // presses again.
        DestroyNow(dragger->Owner());
    }
}

TEST_F(DragTest, ADraggerReportsPhasesTargetsAndDrops)
{
    Spawn(R"({"rect": {}, "children": [
        {"tag": "Slot", "rect": {"anchoredPosition": [200, 0]}, "components": [{"type": "UIImage"}, {"type": "UIDropper", "controlID": 8}]},
        {"rect": {"anchoredPosition": [200, 200]}, "components": [{"type": "UIImage"}, {"type": "UIDropper", "controlID": 9}]}]})",
          module->GetTransform());
    const auto dragger = AddDragger(R"("dragObj": "Ghost", "checkDropper": true, "dropperTag": "Slot")");
    // The finger reaches the tagged dropper 8 (83), moves 5 further without a second report, and
    // leaves it (84) for dropper 9. That one lacks the tag, so it gives no 83, yet it still
    // reports the drop with 81.
    finger.Press(Middle).MoveBy({20, 0}).MoveBy({180, 0}).MoveBy({5, 0}).MoveBy({0, 200}).Release();
    EXPECT_EQ(Notes(), "82 3 0 nil nil nil, 83 3 8, 84 3 8, 81 9 3, 82 3 1 20,0 205,200 1");

    dragger->dragEventOn = true;
    finger.Press(Middle).MoveBy({0, -20}).Release();
    // The list of event 82 is reused: its first note still shows the points and the final 1 of the
    // previous drag. With dragEventOn the move adds phase 3, and the final 0 stands for a release
    // on no dropper.
    EXPECT_EQ(Notes(), "82 3 0 20,0 205,200 1, 82 3 3 0,-20 0,-20 1, 82 3 1 0,-20 0,-20 0");

    SetGlobal("module", module);
    RunLua("function onEvent(id) if id == 83 then SceneObject.DestroyNow(module.sceneObject) end end");
    // The module is destroyed during the first move onto the slot. The rest of the gesture must
    // add nothing, neither the leaving nor a drop nor an end, so 83 stays the last note.
    finger.Press(Middle).MoveBy({200, 0}, 2).MoveBy({0, 200}).Release();
    EXPECT_FALSE(dragger);
    EXPECT_THAT(Notes(), ::testing::EndsWith("83 3 8"));
}

TEST_F(DragTest, ADragCompFollowsItsSurfaceThroughTheZones)
{
    // An orthographic size of 64 shows 128 units on 1280 pixels, so 10 pixels are one unit: 80
    // pixels above the middle is y = 8 in the world.
    const auto camera = Spawn(R"({"position": [0, 0, -10], "components": [
        {"type": "Camera", "orthographic": true, "orthographicSize": 64}]})")
                            ->GetComponent<Camera>();
    const auto surface =
        Spawn(R"({"tag": "charBox", "active": false, "components": [{"type": "BoxCollider", "size": [60, 60, 1]}]})");
    const auto figure = Spawn(R"({"position": [0, 0, 7]})");
    const auto drag =
        Add<DragComp>(R"({"rect": {}, "components": [{"type": "UIImage"}, {"type": "DragComp", "canDrag": true}]})");
    drag->uiMod = module;
    drag->InitObj(figure->GetTransform(), {0, 1, 0}, camera, surface);
    // The zones are 4 high around 8, 18 and 28, so zone 1 runs from 6 to 10. The moves below stop
    // 80, 180 and 280 pixels up, one in each; zone 3 is marked invalid and is therefore reported
    // with 95 instead of 94.
    for (const int key : {1, 2, 3})
        drag->AddBounds({{0, static_cast<float>(key) * 10 - 2, 0}, {4, 4, 0}}, key);
    drag->AddInvalid(3);

    finger.Tap(Middle);
    EXPECT_EQ(Notes(), "93 0 0, 93 0 1, 91 0 0");
    finger.Press(Middle).MoveBy({0, 20}).MoveBy({0, 60}).MoveBy({0, 100}).MoveBy({0, 100});
    EXPECT_EQ(Notes(), "93 0 0, 92 0 0,20 nil, 94 1 0,80 1, 94 1 0,180 2, 95 1 0,280 2");
    // The finger is at 28 and the given offset adds 1. The figure keeps its own z of 7, and the
    // surface is moved to that depth.
    EXPECT_THAT(figure->GetTransform().Position(), IsNear({0, 29, 7}));
    EXPECT_EQ(surface->GetTransform().Position().z, 7);
    // 380 pixels up is y = 38, past the surface's edge at 30. The figure then goes back to zero
    // plus the offset, and no zone is reported.
    finger.MoveBy({0, 100});
    EXPECT_THAT(figure->GetTransform().Position(), IsNear({0, 1, 7})) << "off the surface";
    finger.MoveBy({0, -300}).Release();
    EXPECT_EQ(Notes(), "94 1 0,80 1, 93 0 1, 92 2 0,80 1");
    EXPECT_FALSE(surface->ActiveSelf());
}

TEST_F(DragTest, ADestroyedDragControlLetsGoOfWhatAScriptPutInItsEventValue)
{
    // Each event's value is the control's own list; the script adds to it a function that holds the control.
    RunLua(R"(function screen.OnEvent(id, control, value)
        local held = widget
        if held and type(value) == "userdata" then
            value:Insert(#value, function() return held end)
            given = given + 1
        end
    end)");
    OpenModule();
    const std::pair<std::string_view, std::function<Ref<Component>(const Ref<SceneObject>&)>> controls[] = {
        {R"({"rect": {}, "components": [{"type": "UIImage"}, {"type": "UIDragger", "dragEventOn": true}]})",
         [](const Ref<SceneObject>& object) { return object->GetComponent<UIDragger>(); }},
        {R"({"rect": {}, "components": [{"type": "UIImage"}, {"type": "DragComp", "canDrag": true}]})",
         [this](const Ref<SceneObject>& object) {
             const auto drag = object->GetComponent<DragComp>();
             drag->uiMod = module;
             return drag;
         }},
    };
    // The list would hold the function and the function the control, which keeps both alive unless
    // the control empties its list when it is destroyed. The Lua function captures a local, so
    // clearing the global `widget` does not break that circle by itself.
    for (const auto& [json, control] : controls) {
        SCOPED_TRACE(json);
        // One template for every copy, since a template stays until its scene goes.
        const Ref<SceneObject> original = Template(json);
        const auto giveAndForget = [&] {
            SetGlobal("widget", control(Instantiate(original, module->GetTransform())));
            RunFrames();
            RunLua("given = 0");
            finger.Press(Middle).MoveBy({20, 0}).MoveBy({20, 0}).Release();
            // If no event had passed a list, nothing would have been inserted and the count below
            // would prove nothing.
            ASSERT_GT(Eval<int>("given"), 0);
            RunLua("SceneObject.DestroyNow(widget.sceneObject) widget = nil");
            // Lua lets go of its functions only as it collects, and of the control only once they are gone.
            for (int round = 0; round < 2; ++round) {
                RunFrames();
                RunLua("collectgarbage()");
            }
            RunFrames();
        };
        giveAndForget(); // The first fills what is made once.
        const std::size_t before = Object::LiveCount();
        giveAndForget();
        EXPECT_EQ(Object::LiveCount(), before);
    }
}

TEST_F(DragTest, ASensorPassesADragToTheTargetOfItsDirection)
{
    const auto sensor = Add<UIDragSensor>(R"({"rect": {}, "components": [{"type": "UIImage"},
        {"type": "UIDragSensor", "controlID": 1, "enableOnDragEvent": true, "dragThreshold": 8, "horDragger": "Across", "vicDragger": "Down"}],
        "children": [{"name": "Across", "components": [{"type": "UIDragSensorByPos", "controlID": 2, "enableOnDragEvent": true}]},
                     {"name": "Down", "components": [{"type": "UIDragSensor", "controlID": 3}]}]})");
    // The move is wider than it is high, so direction 1 goes to "Across". The sensor reports the
    // step, -40 and 10, while the sensor by position reports the point itself, 360 - 40 and 640 +
    // 10.
    finger.Press(Middle).MoveBy({-40, 10}).Release();
    EXPECT_EQ(Notes(), "110 1 1, 110 2 1, 111 1 -40 10, 111 2 320 650, 112 1 nil, 112 2 nil");
    // Equal distances count as direction 2. Control 3 gets the beginning and the end but no 111,
    // since enableOnDragEvent is not set on it.
    finger.Press(Middle).MoveBy({20, -20}).Release();
    EXPECT_EQ(Notes(), "110 1 2, 110 3 2, 111 1 20 -20, 112 1 nil, 112 3 nil");
    // 12 pixels in two steps are 6 a step, under the threshold of 8, so no direction is chosen and
    // no target hears of the drag.
    finger.Press(Middle).MoveBy({12, 0}, 2).Release();
    EXPECT_EQ(Notes(), "111 1 6 0, 112 1 nil") << "too slow";

    Finger(1).Press({10, 10});
    finger.Press(Middle).MoveBy({40, 0}).Release();
    EXPECT_EQ(Notes(), "111 1 40 0, 112 1 nil") << "two fingers";

    // This sensor has no UIMod above it, so it logs an error and removes itself.
    const auto orphan = Make<UIDragSensor>("Orphan");
    RunFrames();
    EXPECT_FALSE(orphan);
    EXPECT_THAT(TakeLog(LogKind::Error), ::testing::ElementsAre("Can't Find UIMod:Orphan"));
}

TEST_F(DragTest, NestedViewsEachTakeTheirOwnAxis)
{
    const auto nested = Add<NestedScrollRect>(R"({"rect": {"sizeDelta": [400, 400]},
        "components": [{"type": "ScrollView", "content": "Page", "vertical": false, "inertia": false}],
        "children": [{"name": "Page", "rect": {"sizeDelta": [2000, 400]}, "components": [{"type": "UIImage"},
            {"type": "ScrollView", "content": "Rows", "horizontal": false, "inertia": false},
            {"type": "NestedScrollRect", "thisIsUpAndDown": true}],
            "children": [{"name": "Rows", "rect": {"sizeDelta": [400, 2000]}}]}]})");
    const auto inner = nested->GetComponent<ScrollView>();
    const auto outer = nested->anotherScrollRect;
    // The first step picks the axis and moves nothing; the 100 after it go to the outer view
    // alone, and the 10 upwards are dropped.
    finger.Press(Middle).MoveBy({20, 2}).MoveBy({100, 10}, 2).Release();
    EXPECT_EQ(outer->content->AnchoredPosition(), (Vector2{100, 0}));
    EXPECT_EQ(inner->content->AnchoredPosition(), Vector2::Zero);

    finger.Press(Middle).MoveBy({20, 20}).MoveBy({0, 50});
    EXPECT_FALSE(outer->Enabled()) << "a diagonal is vertical";
    // The sideways step makes the drag start over, which uses up the step of 1: 50 + 30 = 80. The
    // outer view stays switched off until the release.
    finger.MoveBy({2, 0}).MoveBy({0, 1}).MoveBy({0, 30}).Release();
    EXPECT_EQ(outer->content->AnchoredPosition(), (Vector2{100, 0}));
    EXPECT_EQ(inner->content->AnchoredPosition(), (Vector2{0, 80})) << "it outlasts a crooked step";
    EXPECT_TRUE(inner->Enabled() && outer->Enabled());
}

} // namespace
