#include "engine/ui/RectTransform.h"
#include "tests/support/Resources.h"
#include "tests/support/ScreenTest.h"

using Engine::LogKind;
using testing::AllOf;
using testing::Each;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::MatchesRegex;
using testing::Not;
using testing::SizeIs;

namespace {

class UIManagerTest : public Testing::ScreenTest {
protected:
    UIManagerTest()
    {
        const std::string half = R"("autoManageLevel": "HALF")", free = R"("autoManageLevel": "FREE")";
        ProvideScreens({{"Main", R"("layer": "FULL")"},
                        {"Shop", ""},
                        {"Bag", ""},
                        {"PopA", half},
                        {"PopB", half},
                        {"Chat", free},
                        {"Tip", free + R"(, "layer": "TOP2")"},
                        {"Guide", free + R"(, "layer": "TOP3")"},
                        {"Once", R"("uiState": "DESTROYONCLOSE")"}});
    }

    /// Opens them, lets them start, and forgets the calls.
    void Open(const UIManager::Names& names)
    {
        for (const std::string& name : names) {
            ui->Open(name);
            RunFrames();
        }
        TakeCalls();
    }
    std::string Shown() const
    {
        std::string shown;
        for (const char* name : {"Main", "PopA", "Shop", "PopB", "Bag", "Once", "Chat", "Tip", "Guide"})
            if (ui->IsUIOpen(name))
                shown += (shown.empty() ? "" : " ") + std::string(name);
        return shown;
    }
};

TEST_F(UIManagerTest, AScreenHearsOfEachTurnOfItsLife)
{
    RunLua("assert(ui:Open('Main').isOpen)");
    EXPECT_EQ(TakeCalls(), "Main.OnInit Main.OnEnable");
    RunFrames();
    ui->OpenPeek();
    EXPECT_EQ(TakeCalls(), "Main.OnOpen +Main");

    ui->Open("Once");
    RunFrames();
    EXPECT_EQ(TakeCalls(), "Once.OnInit Once.OnEnable Main.OnDisable Main.OnHide -Main Once.OnOpen +Once");
    RunLua("local once = ui:GetDlg('Once') ui:Close(once) assert(once.IsDestroy and ui:GetDlg('Once') == nil)");
    EXPECT_EQ(TakeCalls(),
              "Once.OnDisable Once.OnClose -Once Once.OnClose -Once Once.OnDestroy Main.OnEnable Main.OnShow +Main");

    ui->Close("Main");
    ui->Open("Main");
    EXPECT_EQ(TakeCalls(), "Main.OnDisable Main.OnClose -Main Main.OnEnable Main.OnOpen +Main");
}

TEST_F(UIManagerTest, AFullScreenHidesDownToThePreviousOneAndBringsThemBack)
{
    Open({"Main", "Chat", "PopA"});
    EXPECT_EQ(Shown(), "Main PopA Chat");
    EXPECT_FALSE(ui->IsOpenAutoAndHalfTypeUI());
    Open({"Shop", "PopB", "Bag"});
    EXPECT_EQ(Shown(), "Bag Chat");
    EXPECT_TRUE(ui->IsOpenAutoAndHalfTypeUI());

    ui->Close("Bag");
    EXPECT_EQ(Shown(), "Shop PopB Chat");
    EXPECT_THAT(TakeCalls(),
                EndsWith("Shop.OnShow +Shop PopA.OnHide -PopA Main.OnHide -Main PopB.OnEnable PopB.OnShow +PopB"));
    ui->CloseAutoAndHalfTypeUIToMain();
    EXPECT_EQ(Shown(), "Main Chat");
    ui->CloseAllUI();
    EXPECT_EQ(Shown(), "");
}

TEST_F(UIManagerTest, RefusalsAreLoggedAndChangeNothing)
{
    Testing::ProvideResources({{"Alias.template.json", R"({"name": "Other", "components": [{"type": "UISystem"}]})"},
                               {"Plain.template.json", "{}"}});
    Open({"Main", "PopA", "PopB"});
    EXPECT_FALSE(ui->Open("Main"));
    ui->Close("PopA");
    ui->Close("Main");
    ui->Close("Shop");
    EXPECT_FALSE(ui->Open("Alias"));
    EXPECT_THAT(
        TakeLog(LogKind::Error),
        ElementsAre(
            HasSubstr("已经打开的界面<color=red>Main</color>，请通过Close返回已经打开的界面。当前栈顶界面为：PopB"),
            HasSubstr("<UIMopenanager> 无法关闭非栈顶界面<color=red>PopA"),
            HasSubstr("<UIManager> 无法通过关闭非栈顶界面<color=red>Main"),
            HasSubstr("需要打开的是Alias，实际得到的是：Other")));
    for (const char* call : {"ui:Open('Nonesuch')", "ui:Open('Plain')", "ui:Close(nil)"})
        EXPECT_NE(LuaErrorOf(call), "") << call;
    RunFrames();
    EXPECT_FALSE(Engine::SceneObject::Find("Plain(Clone)") || Engine::SceneObject::Find("Other(Clone)"));
    EXPECT_EQ(Shown(), "Main PopA PopB");
}

TEST_F(UIManagerTest, TheWayBackClosesOneHighFreeScreenAtATimeAndThenTheStack)
{
    Open({"Main", "Chat", "PopA", "Tip", "Guide"});
    const std::string tipsPlace = PlaceOf("Tip");
    RunLua(R"(
        ui:CloseOtherUIToMain({"Guide"})
        assert(ui:CloseFreeTypeUIToMain({"Guide"}) == 1 and ui:IsOpenFreeTypeUI()))");
    EXPECT_EQ(Shown(), "Main PopA Chat Tip Guide");
    ui->CloseOtherUIToMain({});
    EXPECT_EQ(Shown(), "Main PopA Chat Tip");
    EXPECT_EQ(PlaceOf("Tip"), tipsPlace);
    EXPECT_EQ(ui->CloseFreeTypeUIToMain({}), 2);
    EXPECT_EQ(ui->CloseFreeTypeUIToMain({"Chat"}), 0);
    ui->CloseOtherUIToMain({"Chat"});
    EXPECT_EQ(Shown(), "Main Chat");
}

TEST_F(UIManagerTest, AskingAboutFreeScreensCostsNoneItsSlot)
{
    Open({"Main", "Chat", "PopA"});
    EXPECT_FALSE(ui->IsOpenFreeTypeUI());
    Open({"PopB"});
    EXPECT_EQ(PlaceOf("Chat") + PlaceOf("PopA") + PlaceOf("PopB"), "L1 1000L2 2000L3 3000");
}

TEST_F(UIManagerTest, ABackupRestoresTheStackAndNoScreen)
{
    Open({"Main", "Shop", "PopB"});
    RunLua(
        "ui:RecoverStackByBackup() ui:BackupStack() ui:BackupStack('Shop') ui:ClearStack() ui:RecoverStackByBackup()");
    EXPECT_EQ(TakeCalls(), "");
    ui->OpenPeek();
    EXPECT_EQ(TakeCalls(), "Main.OnEnable Main.OnShow +Main");
}

TEST_F(UIManagerTest, AFullCacheReleasesTheLeastRecentlyOpenedThatMayGo)
{
    Screens many{{"Kept", R"("uiState": "DONTDESTROY")"}};
    for (int i = 1; i <= 10; ++i)
        many.emplace_back("S" + std::to_string(i), "");
    ProvideScreens(many);
    AppConst::autoDestroyUI = true;
    Open({"Main"});
    for (const auto& screen : many) {
        Open({screen.first});
        ui->Close(screen.first);
    }
    Open({"S1"});
    ui->Close("S1");
    ui->GetDlg("S9")->GetTransform().SetParent(ui->GetDlg("S3")->GetTransform());
    EXPECT_THAT(TakeCalls(), Not(HasSubstr("OnDestroy")));

    ui->Open("Shop");
    EXPECT_THAT(
        TakeCalls(),
        MatchesRegex("S9.OnClose -S9 S9.OnDestroy S3.OnClose -S3 S3.OnDestroy S2.OnClose -S2 S2.OnDestroy Shop.*"));
    EXPECT_TRUE(ui->GetDlg("S3").IsNull());

    // One that a script has destroyed is released like any other.
    Engine::DestroyNow(ui->GetDlg("S4")->Owner());
    Open({"PopA", "PopB", "Bag"});
    EXPECT_TRUE(ui->GetDlg("S4").IsNull());
}

TEST_F(UIManagerTest, AScreenMayCloseOrDestroyItselfFromAnyOfItsCallbacks)
{
    Open({"Main"});
    for (const std::string name : {"Shop", "Once"}) {
        for (const std::string hook :
             {"OnInit", "OnEnable", "OnOpen", "OnEvent", "OnDisable", "OnHide", "OnShow", "OnClose", "OnDestroy"}) {
            for (const std::string deed :
                 {"ui:Close(name)", "SceneObject.DestroyNow(object)", "ui:UnloadAllUI(false)"}) {
                SCOPED_TRACE(name + "." + hook + ": " + deed);
                SetGlobal("name", name);
                RunLua("on = {[name .. '." + hook + "'] = function(...) local object = select(-1, ...) " + deed +
                       " end}");
                for (int round = 0; round < 2; ++round) {
                    Open({name});
                    if (const Ref<UISystem> screen = ui->GetDlg(name))
                        screen->OnEvent(UIEVENT::UIBUTTON_PRESS, 1, 0);
                    Open({"Bag"});
                    ui->Close("Bag");
                    ui->Close(name);
                }
                RunLua("on = {}");
                ui->UnloadAllUI();
                ui->ClearStack();
                Open({"Main"});
                EXPECT_EQ(Shown(), "Main");
                EXPECT_THAT(Engine::SceneObject::FindAll<UISystem>(Engine::Search::IncludeInactive), SizeIs(1));
            }
        }
    }
}

TEST_F(UIManagerTest, AScreenThatOpensItselfWhileOpeningIsRefusedAndLeavesNoOrphan)
{
    Open({"Main"});
    for (const std::string hook : {"OnInit", "OnEnable", "OnShow", "OnOpen"}) {
        SCOPED_TRACE(hook);
        RunLua("on = {['Shop." + hook + "'] = function() ui:Open('Shop') end}");
        Open({"Shop", "Bag"});
        ui->Close("Bag");
        ui->Close("Shop");
        Open({"Shop"});
        ui->Close("Shop");
        RunLua("on = {}");
        EXPECT_THAT(TakeLog(LogKind::Error),
                    AllOf(Not(IsEmpty()), Each(HasSubstr("<UIManager> Shop is still opening"))));
        EXPECT_THAT(Engine::SceneObject::FindAll<UISystem>(Engine::Search::IncludeInactive), SizeIs(3));
        EXPECT_EQ(Shown(), "Main");
        ui->UnloadAllUI();
        ui->ClearStack();
        Open({"Main"});
    }
}

TEST_F(UIManagerTest, ClosingAgainFromOnCloseDoesNotTakeTheScreenBelowAlong)
{
    Open({"Main", "PopA", "PopB"});
    RunLua("on['PopB.OnClose'] = function() ui:Close('PopB') end ui:Close('PopB') ui:Close('PopA')");
    EXPECT_EQ(Shown(), "Main");
    EXPECT_THAT(TakeLog(LogKind::Error), IsEmpty());
}

TEST_F(UIManagerTest, TheManagerTakesItsScreensAlongButNotItsSuccessor)
{
    Open({"Main"});
    const Ref<UIManager> successor = Make<UIManager>();
    Engine::DestroyNow(ui);
    EXPECT_EQ(TakeCalls(), "Main.OnClose -Main Main.OnDisable Main.OnClose -Main Main.OnDestroy");
    EXPECT_EQ(UIManager::instance, successor);
}

TEST_F(UIManagerTest, RootsAndCoordinates)
{
    const auto base = Engine::RectTransform::Create("Base", ui->GetUIRoot()),
               target = Engine::RectTransform::Create("Target", base);
    target->SetAnchoredPosition({10, 20});
    EXPECT_EQ(UIManager::GetTLBR(*target, *base), (Vector4{70, -40, -30, 60}));
    EXPECT_THAT(Vector3::From(UIManager::WorldPointToUILocalPoint(*base, target->Position())),
                Testing::IsNear({10, 20, 0}, 0.01f));
    for (const auto& [layer, root] :
         {std::pair{30, "ClickLayer_30"}, {2, "L2"}, {99, "Fixed"}, {90, "L0"}, {4, "L0"}, {-1, "L0"}})
        EXPECT_EQ(ui->GetLayer(layer)->Name(), root);
}

} // namespace
