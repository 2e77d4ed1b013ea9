/*
 * Covers small scene scripts one by one: the maze map and its masks, a model turned by scrolling,
 * the hit test optimizer, and the demo props and menu. Each test spawns a minimal object tree,
 * calls the script directly, through Lua or by letting frames run, and looks at what is visible or
 * where it has moved. Some tables are walked in order on a single object, so a row may depend on
 * the state that the rows before it left behind.
 */
#include "battle/world/demo/DemoScripts.h"
#include "battle/world/maze/MazeMap.h"
#include "battle/world/maze/MazeMaskItem.h"
#include "battle/world/maze/SceneHelpers.h"
#include "engine/device/Input.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "tests/support/Finger.h"
#include "tests/support/Resources.h"
#include "tests/support/ScriptedTest.h"

namespace Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

using MazeTest = ScriptedTest;

TEST_F(MazeTest, RowsShowTheChosenCellsAndTheGoal)
{
    const auto map = Make<MazeMap>();
    for (int row = 0; row < 4; ++row)
        map->Rows.Add(Spawn(R"({"components": [{"type": "MazeIslandRow"}], "children": [{}, {}, {}]})")
                          ->GetComponent<MazeIslandRow>());
    // Writes one character per cell, row by row: its id if visible and a dot if not. The check
    // includes the parents, so cells of a hidden row count as hidden.
    const auto shown = [&] {
        std::string cells;
        for (const Ref<MazeIslandRow>& row : map->Rows)
            for (const Ref<MazeItem>& cell : row->Items)
                cells += cell->item->ActiveInHierarchy() ? std::to_string(cell->id) : ".";
        return cells;
    };
    SetGlobal("map", map);
    RunLua("map:BuildMap(1, 3, {2})");
    // Read in threes: the first row shows only the chosen cell 2, the second is complete, the
    // third has just the goal in its middle, numbered on as 7, and the fourth is unused.
    EXPECT_EQ(shown(), ".2.456.7....");
    RunLua("map:FinishGrid(1, 6)");
    // Finishing on cell 6 hides its neighbours 4 and 5 and leaves the other rows as they were.
    EXPECT_EQ(shown(), ".2...6.7....");
    for (const char* bad :
         {"map:FinishGrid(9, 1)", "map:BuildMap(1, 1, nil)", "map.Rows[3].Items:Clear() map:BuildMap(1, 4, {})"})
        EXPECT_NE(LuaErrorOf(bad), "") << bad;

    // The values are set by hand so that the height at a given moment is known.
    MazeItem& cell = *map->Rows[0]->Items[1];
    cell.amplitudeRatio = cell.shakeTimeRatio = 1;
    cell.tmpDirect = 1;
    RunSeconds(1.8f);
    EXPECT_NEAR(cell.item->GetTransform().LocalPosition().y, 10, 0.2f);
}

TEST_F(MazeTest, AMaskSwapsItsSpritesAndLogsABadIndex)
{
    // A tiny texture is encoded on the spot and stored as a file. The mask asks for it without the
    // extension.
    ProvideResources({{"rock.png", std::string(Engine::AsText(New<Engine::Texture2D>(2, 2)->EncodePng()))}});
    const std::string part = R"({"components": [{"type": "SpriteRenderer"}]})";
    const auto mask =
        Spawn(R"({"components": [{"type": "ResModuleUtility"}, {"type": "MazeMaskItem"}], "children": [)" + part + "," +
              part + "," + part + "]}")
            ->GetComponent<MazeMaskItem>();
    const auto parts = mask->GetComponentsInChildren<Engine::SpriteRenderer>();
    // Four names meet three parts. The empty name hides the second part, and the fourth has
    // nowhere to go, which accounts for the one logged error.
    mask->SetSprite("rock", "", "rock", "rock");
    EXPECT_TRUE(parts[0]->sprite);
    EXPECT_FALSE(parts[1]->Owner().ActiveSelf());
    EXPECT_THAT(TakeLog(Engine::LogKind::Error), SizeIs(1));
    // Indices count from 1, so this changes the first part. A sprite that cannot be found clears
    // the old one instead of leaving it in place.
    mask->SetSprite(1, "nonesuch");
    EXPECT_FALSE(parts[0]->sprite);

    mask->ChangeZ(2, 5);
    EXPECT_EQ(parts[1]->GetTransform().LocalPosition().z, 5);
    mask->ResetChildZ();
    EXPECT_EQ(parts[1]->GetTransform().LocalPosition().z, 0);
}

using SceneScriptsTest = EngineTest;

TEST_F(SceneScriptsTest, AScrolledModelTurnsByThePreviousPosition)
{
    const auto turner = Spawn(R"({"rect": {}, "children": [{"name": "Model"}],
        "components": [{"type": "ModelRoateByScroll", "m_O": ".", "m_Model": "Model"}]})")
                            ->GetComponent<ModelRoateByScroll>();
    // The turn is a tenth of the previous position, and its sign depends on the direction of the
    // scroll. Going to 300 adds nothing, as the model started from 0. Going down to 200 adds 300 /
    // 10 = 30, and going up to 900 takes off 200 / 10 = 20, which leaves 10.
    for (const auto& [x, yaw] : {std::pair(300.0f, 0.0f), std::pair(200.0f, 30.0f), std::pair(900.0f, 10.0f)}) {
        turner->m_O->SetAnchoredPosition({x, 0});
        turner->OnScroll({});
        EXPECT_NEAR(turner->m_Model->EulerAngles().y, yaw, 0.01f) << x;
    }
}

TEST_F(SceneScriptsTest, TheOptimizerLeavesOnlyRayTargetsToHitTests)
{
    const auto canvas = MakeCanvas()->GetComponent<Engine::Canvas>();
    const auto panel = Spawn(R"({"rect": {}, "components": [{"type": "Image"}, {"type": "RaycastOptimizer"}],
        "children": [{"rect": {}, "components": [{"type": "Image", "raycastTarget": false}]}]})",
                             canvas->GetTransform());
    // Before the optimizer has run, the list also holds the child that is no ray target. Two
    // frames later only the panel is left.
    EXPECT_THAT(canvas->HitTestableGraphics(), SizeIs(2));
    RunFrames(2);
    EXPECT_THAT(canvas->HitTestableGraphics(), ElementsAre(panel->GetComponent<Engine::Image>().Get()));
}

TEST_F(SceneScriptsTest, DemoPropsTurnHoverAndToggle)
{
    // Equal bounds pin the random angle to 40. A magnitude of 2 around the height of 5 gives a
    // range from 3 to 7, and the checks stop 0.1 short of both ends.
    const auto prop = Spawn(R"({"position": [0, 5, 0], "children": [{"name": "Help"}, {"name": "Hint"}], "components": [
        {"type": "DemoTurretRandomRotate", "min": 40, "max": 40}, {"type": "DemoUnitHover", "magnitude": 2},
        {"type": "DemoUIInstruction", "instructionObjShow": "Help", "instructionObjHide": "Hint"}]})");
    const Engine::Transform& place = prop->GetTransform();
    EXPECT_TRUE(RunUntil([&] { return place.Position().y > 6.9f; }, 60));
    EXPECT_TRUE(RunUntil([&] { return place.Position().y < 3.1f; }, 60));
    EXPECT_TRUE(RunUntil([&] { return std::abs(place.EulerAngles().y - 40) < 1; }));

    EXPECT_FALSE(place.Find("Help")->Owner().ActiveSelf());
    // The key swaps the two objects: Help starts out hidden and appears, and Hint goes away.
    Engine::Input::FeedKey(Engine::Key::Escape, true);
    RunFrames(2);
    EXPECT_TRUE(place.Find("Help")->Owner().ActiveSelf());
    EXPECT_FALSE(place.Find("Hint")->Owner().ActiveSelf());
}

TEST_F(SceneScriptsTest, TheDemoMenuShowsTooltipsAndLoadsItsScenes)
{
    // Empty scenes are enough, since only the name of the active scene is compared.
    for (const char* scene : {"DemoAbilities", "MobileEffects", "DemoArena", "DemoYard"})
        WriteFile("package/scenes/" + std::string(scene) + ".scene.json", R"({"objects": []})");
    const auto menu = Spawn(R"({"components": [{"type": "DemoUIMenu", "tooltipObj": "Tip", "lbTooltip": "Tip",
            "tooltips": ["first", "second"]}],
        "children": [{"name": "Tip", "rect": {}, "components": [{"type": "Text"}]}]})")
                          ->GetComponent<DemoUIMenu>();
    // Loading a scene would otherwise remove the menu, and the later rows need the same one.
    Engine::Scenes::KeepAcrossLoads(menu->Owner());
    RunFrames();
    EXPECT_FALSE(menu->tooltipObj->ActiveSelf());
    menu->OnHoverButton(1);
    EXPECT_TRUE(menu->tooltipObj->ActiveSelf());
    // Tooltips are indexed from 0.
    EXPECT_EQ(menu->lbTooltip->GetText(), "second");
    EXPECT_THAT(menu->tooltipObj->GetTransform().LocalPosition(), IsNear({0, -45, 0}));

    // The four built-in names, then the template's own.
    const struct {
        int index;
        bool mobile;
        std::vector<std::string> names;
        // A row that expects the same scene as the row before it means that nothing was loaded, so
        // the order matters. That holds for 4 and -1 with the built-in names, for 2 when there are
        // only two names, and for 4 even though a fifth name exists. Otherwise the scene is "Demo"
        // plus the chosen name, so index 1 of Yard and Arena loads DemoArena.
        const char* loads;
    } buttons[] = {{1, false, {}, "DemoAbilities"},
                   {3, true, {}, "MobileEffects"},
                   {4, false, {}, "MobileEffects"},
                   {-1, false, {}, "MobileEffects"},
                   {1, false, {"Yard", "Arena"}, "DemoArena"},
                   {2, false, {"Yard", "Arena"}, "DemoArena"},
                   {4, false, {"Yard", "Arena", "Cave", "Lake", "Moon"}, "DemoArena"},
                   {0, false, {"Yard", "Arena"}, "DemoYard"}};
    for (const auto& [index, mobile, names, loads] : buttons) {
        menu->loadMobileScene = mobile;
        if (!names.empty())
            menu->sceneNames = List<std::string>(names);
        menu->OnButton(index);
        RunFrames();
        EXPECT_EQ(Engine::Scenes::Active().Name(), loads) << index;
    }
    // Ignored buttons must be silent too: trying to load a scene that does not exist would not
    // count as ignoring it.
    EXPECT_THAT(TakeLog(Engine::LogKind::Error), IsEmpty());
}

} // namespace
} // namespace Testing
