/*
 * Opens and closes screens on different layers and checks which root each one hangs under and its
 * sorting base. Roots L0 to L3 are handed out in order of opening, with bases 1000 apart, while
 * Fixed screens are numbered on their own. PlaceOf() gives both as one string, such as "L2 2000".
 * The later tests cover nodes that sort themselves within a screen, and how the root canvas
 * scales.
 */
#include "engine/device/Screen.h"
#include "engine/graphics/SortingGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasScaler.h"
#include "tests/support/Resources.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/UIRootJson.h"
#include "ui/sorting/UITopMgr.h"

using testing::IsEmpty;
using testing::Not;

namespace {

class SortingTest : public Testing::ScreenTest {
protected:
    SortingTest()
    {
        // Gives the JSON fields of a screen. The four on POP and TOP share the numbered roots with
        // the FULL one, so the tests can fill every root and go one beyond.
        const auto free = [](const std::string& layer) {
            return R"("autoManageLevel": "FREE", "layer": ")" + layer + "\"";
        };
        ProvideScreens({{"Full", free("FULL")},
                        {"A", free("POP")},
                        {"B", free("TOP")},
                        {"C", free("POP")},
                        {"D", free("POP")},
                        {"Toast", free("Fixed")},
                        {"Banner", free("Fixed")},
                        {"Icon", free("Item")}});
    }

    void Open(const UIManager::Names& names)
    {
        for (const std::string& name : names)
            ui->Open(name);
    }
};

TEST_F(SortingTest, ClosingAScreenMovesTheLaterOnesDown)
{
    Open({"Full", "A", "B", "Icon", "Toast", "Banner"});
    EXPECT_EQ(PlaceOf("B"), "L2 2000");
    // Closing A frees the second place, and B moves from L2 down to L1 with its base. Icon shares
    // L0 with Full and takes no place of its own, so the current layer ends at 1.
    ui->Close("A");
    RunFrames();
    EXPECT_EQ(PlaceOf("Full"), "L0 0");
    EXPECT_EQ(PlaceOf("B"), "L1 1000");
    EXPECT_EQ(PlaceOf("Icon"), "L0 0");
    EXPECT_EQ(PlaceOf("Banner"), "Fixed 29100");
    EXPECT_EQ(UITopMgr::instance->GetCurrentLayer(), 1);
}

TEST_F(SortingTest, FreeingTheBottomSlotLeavesTheOthersTheirOwnBases)
{
    Open({"Full", "A", "B"});
    ui->Close("Full");
    // C goes on top at L3, not into the free L0. Once it closes, A and B take the bases 0 and 1000
    // but stay under L1 and L2, so a root's number and its base need not agree.
    Open({"C"});
    EXPECT_EQ(PlaceOf("A") + ", " + PlaceOf("B") + ", " + PlaceOf("C"), "L1 1000, L2 2000, L3 3000");
    ui->Close("C");
    EXPECT_EQ(PlaceOf("A") + ", " + PlaceOf("B"), "L1 0, L2 1000");
}

TEST_F(SortingTest, BeyondTheLastRootTheBaseKeepsGrowing)
{
    // D is the fifth screen for four roots. It shares L3 with C, and its base still grows to 4 *
    // 1000, so it is drawn above C.
    Open({"Full", "A", "B", "C", "D"});
    EXPECT_TRUE(Logged("层级过大 LayerId: 4"));
    EXPECT_EQ(PlaceOf("D"), "L3 4000");

    // With the list of roots emptied, D finds none to hang under and ends up directly in UIRoot.
    // Its base still drops by 1000, and an error is logged.
    UITopMgr::instance->m_TopUIList.Clear();
    ui->Close("C");
    EXPECT_EQ(PlaceOf("D"), "UIRoot 3000");
    EXPECT_THAT(TakeLog(Engine::LogKind::Error), Not(IsEmpty()));
}

TEST_F(SortingTest, NodesNumberThemselvesOrSitAboveTheirParentNode)
{
    Testing::ProvideResources({{"Deep.template.json", R"({
        "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, "components": [{"type": "UISystem"}],
        "children": [
            {"name": "Auto", "rect": {}, "components": [{"type": "UISort"}], "children": [
                {"name": "Raised", "rect": {}, "components": [{"type": "UISort", "m_Depth": 10}]}]},
            {"name": "Sparks", "active": false, "components": [{"type": "UISortParticle"}]}]})"}});
    const Ref<UISystem> screen = ui->Open("Deep");
    const auto orders = [&] {
        const auto canvas = [&](const char* path) {
            return screen->GetTransform().Find(path)->GetComponent<Engine::Canvas>()->SortingOrder();
        };
        return std::tuple(canvas("Auto"), canvas("Auto/Raised"),
                          screen->GetTransform().Find("Sparks")->GetComponent<Engine::SortingGroup>()->sortingOrder);
    };
    // Raised counts its depth from the node above it, 1001 + 10 = 1011, while Auto and Sparks take
    // numbers from the screen. Sparks is numbered although it is inactive. Later frames must not
    // number them again.
    EXPECT_EQ(orders(), std::tuple(1001, 1011, 1003));
    RunFrames();
    EXPECT_EQ(orders(), std::tuple(1001, 1011, 1003));
    EXPECT_EQ(Engine::RectTransform::Of(*screen)->Size(),
              Engine::RectTransform::Of(*screen->GetTransform().Parent())->Size());
}

TEST_F(SortingTest, TheRootExpandsOnlyOnWideScreens)
{
    using Mode = Engine::CanvasScaler::ScreenMatchMode;
    for (const auto& [height, mode] : {std::pair{1920, Mode::MatchWidthOrHeight}, {1800, Mode::Expand}}) {
        // The size has to be set before the root is spawned, as the mode is read straight after.
        // The ratios are 1920 / 1080 = 1.78 and 1800 / 1080 = 1.67, and only the second counts as
        // wide.
        Engine::Screen::SetDisplaySize(1080, height);
        EXPECT_EQ(Spawn(Testing::UIRootJson)->GetComponent<Engine::CanvasScaler>()->GetScreenMatchMode(), mode);
    }
}

} // namespace
