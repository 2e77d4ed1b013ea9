#include "engine/ui/canvas/Canvas.h"
#include "tests/support/ScreenTest.h"

using Engine::LogKind;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;
using testing::StartsWith;

namespace {

class UIModTest : public Testing::ScreenTest {
protected:
    Ref<UIMod> Panel(const std::string& name = "Panel")
    {
        return Engine::SceneObject::Create(name)->AddComponent<UIMod>();
    }
};

TEST_F(UIModTest, APlainModuleOpensAndClosesWithItsObject)
{
    const Ref<UIMod> panel = Panel("Panel(Clone)  ");
    RunLua("on['Panel.OnOpen'] = function(object) wasFirst = object:GetComponent(UIMod).isFirst end");
    EXPECT_EQ(TakeCalls(), "Panel.OnInit");
    RunFrames();
    EXPECT_EQ(TakeCalls(), "Panel.OnOpen +Panel");
    EXPECT_TRUE(Eval<bool>("wasFirst"));

    panel->Owner().SetActive(false);
    panel->Owner().SetActive(true);
    EXPECT_EQ(TakeCalls(), "Panel.OnClose -Panel Panel.OnOpen +Panel");
    EXPECT_FALSE(Eval<bool>("wasFirst"));
    Engine::DestroyNow(panel->Owner());
    EXPECT_EQ(TakeCalls(), "Panel.OnClose -Panel Panel.OnClose -Panel Panel.OnDestroy");
    EXPECT_FALSE(panel->GetLuaTable());
}

TEST_F(UIModTest, WithoutATableOrItsFunctionsOnlyTheBroadcastsAreMade)
{
    RunLua("function LuaUIManager.GetUILuaTable(name) return name == 'Bare' and {} or nil end");
    const Ref<UIMod> bare = Panel("Bare");
    Panel("Unknown");
    RunFrames();
    EXPECT_EQ(TakeCalls(), "+Bare +Unknown");
    EXPECT_THAT(TakeLog(LogKind::Exception), ElementsAre(HasSubstr("no table for Unknown")));
    EXPECT_EQ(bare->OnParam(UIEVENT::ESCellTemplateIndex, 1, 0, 0, nullptr), -1);
    EXPECT_ANY_THROW(bare->GetSprite("icon"));
}

TEST_F(UIModTest, AFailingFirstOpenDoesNotKeepTheModuleFromOpeningAgain)
{
    RunLua("on['Panel.OnOpen'] = function() error('oops') end");
    const Ref<UIMod> panel = Panel();
    RunFrames();
    EXPECT_THAT(TakeLog(LogKind::Exception), SizeIs(1));
    EXPECT_FALSE(panel->isFirst());
}

TEST_F(UIModTest, RepeatedClicksOnOneControlAreDroppedAcrossModules)
{
    RunLua(R"(
        events = ""
        on["Panel.OnEvent"] = function(event, control, value, object)
            events = events .. ("%d:%d:%s:%s "):format(event, control, tostring(value), object.name)
        end
        on["Panel.OnParam"] = function(event, control, a, b) return a + b end)");
    const Ref<UIMod> panel = Panel(), other = Panel();
    panel->OnEvent(UIEVENT::UIBUTTON_CLICK, 1, "first");
    RunSeconds(0.15f);
    other->OnEvent(UIEVENT::UIBUTTON_CLICK, 1, "dropped");
    panel->OnEvent(UIEVENT::UIBUTTON_PRESS, 1, nullptr);
    RunSeconds(0.1f);
    for (const int control : {1, 2, 1})
        panel->OnEvent(UIEVENT::UIBUTTON_CLICK, control, 0);
    EXPECT_EQ(Eval<std::string>("events"), "10:1:first:Panel 11:1:nil:Panel 10:1:0:Panel 10:2:0:Panel 10:1:0:Panel ");
    EXPECT_THAT(TakeLog(LogKind::Warning), ElementsAre(StartsWith("click return by time delay=0.1")));
    EXPECT_EQ(panel->OnParam(UIEVENT::ESCellTemplateIndex, 1, 2, 0.5f, nullptr), 2.5f);
}

TEST_F(UIModTest, TheBroadcastsFollowARestartToTheNewState)
{
    const Ref<UIMod> panel = Panel();
    RunFrames();
    Engine::DestroyNow(LuaManager::instance->Owner());
    StartLua("function DispatchEventUIOpen() heard = true end");
    panel->BoardcastOpen();
    EXPECT_TRUE(Eval<bool>("heard"));
}

TEST_F(UIModTest, PruningTakesOnlyGraphicsThatAreNoTargetsOffTheCanvas)
{
    Spawn(R"({"rect": {}, "components": [{"type": "UIMod", "optimizeRaycastPerformance": true}], "children": [
        {"rect": {}, "components": [{"type": "Image"}]},
        {"rect": {}, "components": [{"type": "Image", "raycastTarget": false}]}]})",
          ui->GetUIRoot());
    EXPECT_THAT(ui->GetCanvas()->HitTestableGraphics(), SizeIs(2));
    RunFrames();
    EXPECT_THAT(ui->GetCanvas()->HitTestableGraphics(), SizeIs(1));
}

TEST_F(UIModTest, AnItemsCopyHoldsItsOwnRelatedObjects)
{
    const auto item =
        Spawn(R"({"components": [{"type": "UIItem", "relatedGameObject": ["Icon"]}], "children": [{"name": "Icon"}]})");
    SetGlobal("item", item);
    EXPECT_TRUE(Eval<bool>("item:GetComponent(UIItem).relatedGameObject[0].transform.parent == item.transform"));
}

} // namespace
