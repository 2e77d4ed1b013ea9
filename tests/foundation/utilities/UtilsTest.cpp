#include "foundation/utilities/Utils.h"
#include "engine/core/DebugLines.h"
#include "engine/core/Files.h"
#include "engine/device/Device.h"
#include "engine/device/Input.h"
#include "engine/device/Screen.h"
#include "engine/graphics/Texture2D.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Scenes.h"
#include "foundation/utilities/CustomGizmo.h"
#include "foundation/utilities/DeviceHelper.h"
#include "foundation/utilities/EnumHelper.h"
#include "foundation/utilities/GameObjectUtil.h"
#include "foundation/utilities/GeometryHelper.h"
#include "tests/support/ScriptedTest.h"
#include "tests/support/WebServer.h"

#include <sys/time.h>

#include <filesystem>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

using UtilsTest = Testing::ScriptedTest;

TEST_F(UtilsTest, ScriptsGetTheseAnswers)
{
    WriteFile("data/abc.txt", "abc");
    const std::pair<const char*, const char*> cases[] = {
        {"GetTimeFormat(90061)", "1d 1h 1m"},
        {"GetTimeFormat(86400)", "1d"},
        {"GetTimeFormat(86399)", "23h 59m 59s"},
        {"GetTimeFormat(3601)", "1h 1s"},
        {"GetTimeFormat(0)", "0s"},
        {"GetTimeFormat(-3661)", "-1s"},
        {"Encode('héllo')", "aMOpbGxv"},
        {"Decode('aMOpbGxv')", "héllo"},
        {"IsNumber('')", "true"},
        {"IsNumber('1.5')", "false"},
        {"IsNumeric('')", "false"},
        {"IsNumeric('٣½7')", "true"},
        {"NameCheck('Ab9名')", "false"},
        {"NameCheck('a_b')", "true"},
        {"IsEmojiCharacter(9)", "false"},
        {"IsEmojiCharacter(0x1F)", "true"},
        {"IsEmojiCharacter(0xD83D)", "true"},
        {"String2Array('a名😀').Count", "4"},
        {"String2Array('a名😀')[1]", "名"},
        {"StringFormat('{1:D2}/{0}', 'x', 7)", "07/x"},
        {"StringFormat('{0:0.00} {1}', {0.5, true})", "0.50 True"},
        {"HashToMD5Hex('abc')", "900150983cd24fb0d6963f7d28e17f72"},
        {"md5file(AppConst.persistPath .. 'abc.txt') == Utils.md5str('abc')", "true"},
        {"Encrypt('hello', 'abcd')", "bZwUNnH7UXUGV7AFnyAJaA=="},
        {"Decrypt('bZwUNnH7UXUGV7AFnyAJaA==', 'abcd')", "hello"},
        {"Exists(AppConst.persistPath .. 'abc.txt')", "false"},
        {"GetFilesNum(AppConst.persistPath)", "1"},
        {"get_sflag(255, 8)", "0"},
        {"get_int_sflag(2, 33)", "1"},
        {"set_int_sflag(0, -1)", "-2147483648"},
    };
    for (const auto& [call, answer] : cases)
        EXPECT_EQ(Eval<std::string>(std::string("tostring(Utils.") + call + ")"), answer) << call;
}

TEST_F(UtilsTest, BadInputIsAScriptError)
{
    for (const std::string call :
         {"Decode('not base64!')", "Encrypt('x', 'key')", "Decrypt('bZwUNnH7UXUGV7AFnyAJaA==', 'wxyz')",
          "Decrypt('', 'abcd')", "IsNumber(nil)", "NameCheck(nil)", "StringFormat('{1}', 0)", "GetFileText('/nowhere')",
          "AddComponent(SceneObject('o'), 'Kestrix', 'Nonesuch')", "ChangeLayer(nil, 1)"})
        EXPECT_NE(LuaErrorOf("Utils." + call), "") << call;
    EXPECT_THAT(LuaErrorOf("Utils.md5file(AppConst.persistPath)"), HasSubstr("md5file() fail, error:"));
}

TEST_F(UtilsTest, FileFactsAreInLocalTimeAndNotCutShort)
{
    const std::string path = TempPath("big");
    WriteFile("big", "");
    std::filesystem::resize_file(path, (1LL << 32) + 5);
    const timeval written[2] = {{1709975107, 0}, {1709975107, 0}};
    utimes(path.c_str(), written);
    Engine::Time::SetCalendar(0, 3600);
    EXPECT_EQ(Utils::FileSize(path), (1LL << 32) + 5);
    EXPECT_EQ(Utils::FileTimeString(path), "2024-03-09 10:05:07");
    EXPECT_EQ(Utils::FileTimeInt(path), 62135596800.0 + 1709975107 + 3600);
}

TEST_F(UtilsTest, WebRequestsBlockAndAFormCannotBeInjectedInto)
{
    Testing::WebServer server;
    server.Serve("/page", "answer");
    SetGlobal("host", server.Url());
    RunLua(R"(
        local ok, text = Utils.MW3TryGet(host .. "/page")
        assert(ok and text == "answer")
        ok, text = Utils.MW3TryGet(host .. "/missing")
        assert(not ok and text:find("404"))
        assert(not pcall(Utils.MW3Post, host .. "/missing", nil)))");

    Dictionary<std::string, std::string> form;
    form["z"] = "a b&admin=1";
    form["k="] = "é%20+";
    EXPECT_EQ(Utils::MW3Post(server.Url() + "/page", form), "answer");
    EXPECT_EQ(server.Requests().back().body, "z=a%20b%26admin=1&k%3D=%C3%A9%20+");
    EXPECT_EQ(server.Requests().back().contentType, "application/x-www-form-urlencoded");
}

TEST_F(UtilsTest, HierarchiesAreSearchedDepthFirstAndChangedWhole)
{
    const auto model = Spawn(R"({"name": "Model", "children": [
        {"name": "self", "children": [{"name": "effect_head", "tag": "deep", "active": false}]}, {"name": "effect_head"}]})");
    EXPECT_EQ(GameObjectUtil::GetBindPoint(model, "self"), &model->GetTransform());
    EXPECT_FALSE(GameObjectUtil::GetBindPoint(model, BindPointE::None));
    const auto head = GameObjectUtil::GetBindPoint(model, BindPointE::effect_head);
    EXPECT_EQ(head->Owner().tag, "deep");
    Utils::ChangeLayer(model->GetTransform(), 9);
    EXPECT_EQ(head->Owner().Layer(), 9);

    const auto old = Utils::Add<Engine::BoxCollider>(model), fresh = Utils::Add<Engine::BoxCollider>(model);
    Utils::ClearChild(model->GetTransform());
    EXPECT_TRUE(old && head);
    RunFrames();
    EXPECT_FALSE(old || head);
    EXPECT_EQ(Utils::AddComponent(model, {&Engine::TypeOf<Engine::Collider>()}), fresh);
}

TEST_F(UtilsTest, TheDistanceToABoxIsStretchedTowardItsCentre)
{
    const auto box = Make<Engine::BoxCollider>();
    box->SetSize({2, 2, 2});
    EXPECT_FLOAT_EQ(GeometryHelper::ClosestDistance(*box, {4, 0, 0}), 3);
    EXPECT_FLOAT_EQ(GeometryHelper::ClosestDistance(*box, {4, 0, 1}), 3 * std::sqrt(17.0f) / 4);
    EXPECT_EQ(GeometryHelper::ClosestDistance(*box, {0.5f, 0, 0}), 0);
    box->GetTransform().SetLocalScale({2, 2, 2});
    EXPECT_FLOAT_EQ(GeometryHelper::ClosestDistance(*box, {10, 0, 0}), 6);
}

TEST_F(UtilsTest, GizmosAndDescriptions)
{
    Engine::DebugLines::SetEnabled(true);
    ActUtil::CustomGizmo::DrawCircle({}, 0.05f);
    ActUtil::CustomGizmo::DrawFan({}, Vector3::Forward, 2, 90);
    const auto lines = Engine::DebugLines::Current();
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_THAT(lines.front().to, Testing::IsNear({-2, 0, 0}));
    EXPECT_THAT(lines.back().from, Testing::IsNear({2, 0, 0}));

    static const EnumDescriptionAttribute back(BindPointE::WeaponBack, "On the back");
    EXPECT_EQ(EnumHelper::GetDescription(BindPointE::WeaponBack), "On the back");
    EXPECT_EQ(EnumHelper::GetDescription(BindPointE::EffectTarget), "EffectTarget");
    EXPECT_EQ(EnumHelper::GetDescription(static_cast<BindPointE>(99)), "99");
    EXPECT_THROW(EnumHelper::GetDescription(nullptr), std::invalid_argument);
}

TEST_F(UtilsTest, ThePointerIsOverEveryObjectThatItsRayHits)
{
    Spawn(R"({"rect": {}, "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}], "children": [
        {"name": "Under", "rect": {}, "components": [{"type": "Image"}]},
        {"name": "Over", "rect": {}, "components": [{"type": "Image"}]},
        {"name": "Aside", "rect": {"anchoredPosition": [200, 0]}, "components": [{"type": "Image"}]}]})");
    Engine::Input::FeedTouchDown(0, Engine::Screen::Size() / 2);
    RunFrames();
    EXPECT_TRUE(Utils::IsPointerOverUIObject("Under"));
    EXPECT_FALSE(Utils::IsPointerOverUIObject("Aside"));
}

TEST_F(UtilsTest, AScreenshotNeverReplacesAnOlderOne)
{
    Engine::Screen::SetDisplaySize(32, 48);
    const auto camera = Spawn(R"({"components": [{"type": "Camera", "backgroundColor": [1, 0, 0]}]})");
    Engine::Time::SetCalendar(1709474709000); // 2024-03-03 14:05:09
    WriteFile("data/ScreenShot/img202431459.png", "from another day");
    camera->GetTransform().StartSequence(Utils::SaveScreen2Photo());
    RunSeconds(1.6f);

    EXPECT_THAT(TakeLog(Engine::LogKind::Error), ElementsAre("截图保存OK！"));
    EXPECT_EQ(Engine::Files::ReadText(TempPath("data/ScreenShot/img202431459.png")), "from another day");
    const auto picture =
        Engine::Texture2D::DecodePng(Engine::Files::Read(TempPath("data/ScreenShot/img202431459_1.png")).value());
    EXPECT_EQ(picture->GetPixel(31, 47), Color::Red);
}

TEST_F(UtilsTest, TheLocaleGivesTheCountryAndTheLanguage)
{
    Engine::Device::Current().locale = "zh-Hant_TW.UTF-8";
    EXPECT_EQ(DeviceHelper::getLanguage() + " " + DeviceHelper::getCountry(), "zh tw");
    EXPECT_EQ(std::ranges::count(DeviceHelper::GetDeviceDesc(), '|'), 7);
}

TEST_F(UtilsTest, ScriptsMeasureTextsAndDrawNumbers)
{
    SetGlobal("label", Spawn(R"({"rect": {}, "components": [{"type": "Text", "text": "WW", "fontSize": 40}]})"));
    RunLua(R"(
        local text = label:GetComponent(Engine.UI.Text)
        local wide = Utils.GetCharacterWidth(text, "W.")
        assert(wide > Utils.GetCharacterWidth(text, nil) and not pcall(Utils.GetCharacterWidth, text, ""))
        assert(math.abs(Utils.GetPreferredSize(label.transform, 0) - 2 * wide) < 4)
        assert(XRandom.RangeInt(3, 4) == 3 and XRandom.Range(0.25, 0.75) % 1 > 0))");
}

TEST_F(UtilsTest, AMarkedObjectSurvivesSceneLoads)
{
    const auto kept = Spawn(R"({"components": [{"type": "DontDestroyGameObject"}]})"), plain = Spawn("{}");
    WriteFile("package/scenes/Next.scene.json", R"({"objects": []})");
    Engine::Scenes::Load("Next");
    RunFrames(2);
    EXPECT_TRUE(kept);
    EXPECT_FALSE(plain);
}

} // namespace
