/*
 * Checks texts, images and timers whose look depends on the current language. The fixture supplies
 * a Lua text table, fonts and sprites, some with a language suffix, and a test switches
 * AppConst::lang before it asks a widget to refresh. Language packages count as missing until
 * InstallLanguagePackages() is called, so the tests can compare both states. Widgets find their
 * resources through the module above them, and moving one out to the canvas cuts it off.
 */
#include "content/sync/DLCManager.h"
#include "engine/graphics/Sprite.h"
#include "tests/support/WidgetTest.h"
#include "ui/controls/UIImage.h"
#include "ui/text/UILocalizeImage.h"
#include "ui/text/UILocalizeText.h"
#include "ui/text/UIStampTimer.h"
#include "ui/text/UIText.h"

using namespace Engine;
using namespace Testing;
using testing::HasSubstr;

namespace {

class LocalizedWidgetsTest : public WidgetTest {
public:
    LocalizedWidgetsTest()
    {
        // The language is shared by the whole process and the tests change it, so each one starts
        // again from English.
        AppConst::lang = "en";
        RunLua(R"(local texts = {"Hello", "Level {0} of {1}", "{0}h {1}m {2}s", "Done"}
                  function GetTextData(id) return texts[id] end)");
        Files files;
        // There is no 1_ru and no font called missing, which leaves cases where a language has to
        // fall back to font 1.
        for (const std::string name : {"1", "1_de", "1_fr", "fr_font", "own"})
            files.emplace_back(name + ".json", R"({"type": "Font"})");
        const std::string png(AsText(New<Texture2D>(2, 2)->EncodePng()));
        files.insert(files.end(), {{"icon.png", png}, {"icon_de.png", png}});
        ProvideResources(files);
    }

    /// While content is not updatable, the manager counts every package as installed.
    static void InstallLanguagePackages()
    {
        Make<DLCManager>();
        AppConst::updateHost.clear();
    }
};

TEST_F(LocalizedWidgetsTest, ATextShowsIdsAndFormats)
{
    const auto text = Add<UIText>(R"({"rect": {}, "components": [{"type": "UIText", "textID": 1}]})");
    EXPECT_EQ(text->GetText(), "Hello");
    SetGlobal("text", text);
    // Lua tables start at 1, so id 0 has no text and shows nothing. SetText() puts the id back to
    // 0. With nil or an empty table nothing is formatted, which is why a lone brace passes through
    // as it is.
    for (const auto& [call, shown, id] : {std::tuple("SetTextById(2, 3, 'ten')", "Level 3 of ten", 2),
                                          {"SetTextById(0)", "", 0},
                                          {"SetText('{0:d2}/{1}', {5, 'x'})", "05/x", 0},
                                          {"SetText('{0}', nil)", "{0}", 0},
                                          {"SetText('{', {})", "{", 0}}) {
        RunLua(std::string("text:") + call);
        EXPECT_EQ(text->GetText(), shown);
        EXPECT_EQ(text->textID, id);
    }
    // A bare value counts as a single argument, so {1} asks for one that is not there, and the
    // call raises an error.
    EXPECT_NE(LuaErrorOf("text:SetText('{1}', 0)"), "");
}

TEST_F(LocalizedWidgetsTest, TheFontFollowsTheLanguageItsPackageAndItsRecord)
{
    const auto text =
        Add<UIText>(R"({"rect": {}, "components": [{"type": "UIText"}, {"type": "UILocalizeText", "Params": [
        {"LanguageType": "en", "FontName": "own"}, {"LanguageType": "ko", "FontName": "own"},
        {"LanguageType": "th", "FontName": "missing"}]}]})");
    const auto fontOf = [&](const char* language) {
        AppConst::lang = language;
        text->SetFont();
        return text->GetFont()->name;
    };
    // Without its package French stays with font 1, while the Korean record applies regardless.
    EXPECT_EQ(fontOf("fr"), "1");
    EXPECT_EQ(fontOf("ko"), "own");
    InstallLanguagePackages();
    // English ignores its record. French has both fr_font and 1_fr, and fr_font wins. German uses
    // 1_de, and Russian has no font of its own. The Thai record names a font that does not exist,
    // and falls back to font 1 without logging an error.
    for (const auto& [language, font] :
         {std::pair("en", "1"), {"fr", "fr_font"}, {"de", "1_de"}, {"ru", "1"}, {"th", "1"}})
        EXPECT_EQ(fontOf(language), font);
    EXPECT_THAT(TakeLog(LogKind::Error), testing::IsEmpty());

    text->fontIndex = "nowhere";
    text->SetFont();
    EXPECT_FALSE(text->GetFont());
    // Under the canvas there is no resource module above the text any more, so the font cannot be
    // looked up and the text logs that.
    text->GetTransform().SetParent(canvas);
    text->SetFont();
    EXPECT_TRUE(Logged("<UIText> 缺少资源管理器ResModuleUtility, 名称："));
}

TEST_F(LocalizedWidgetsTest, ATextTakesItsLanguagesLayoutExceptInEnglish)
{
    const auto text = Add<UIText>(R"({"name": "Title", "rect": {}, "components": [{"type": "UIText"},
        {"type": "UILocalizeText", "Params": [{"LanguageType": "en", "FontSize": 50},
            {"LanguageType": "de", "RectTransformSize": [300, 40], "FontSize": 20}, {"LanguageType": "de"}]}]})");
    EXPECT_TRUE(Logged("不能配置两个相同语言de text名字是Title"));
    // German comes first, so the two after it also show that the original width and size are
    // restored. Of the two German records the first counts, and the one for English is ignored.
    for (const auto& [language, width, size] : {std::tuple("de", 300, 20), {"en", 100, 14}, {"ru", 100, 14}}) {
        AppConst::lang = language;
        text->SetTextById(1);
        EXPECT_EQ(text->GetRectTransform().Size().x, width);
        EXPECT_EQ(text->FontSize(), size);
    }
    SetGlobal("layouts", text->GetComponent<UILocalizeText>());
    // Init() replaces the records, so German is unknown afterwards and raises an error. The zeros
    // for the size leave the width at 100.
    RunLua("layouts:Init({TextParams('ru', 0, 0, '', 33)}) layouts:SetTextParam('ru')");
    EXPECT_EQ(text->FontSize(), 33);
    EXPECT_EQ(text->GetRectTransform().Size().x, 100);
    EXPECT_THAT(LuaErrorOf("layouts:SetTextParam('de')"), HasSubstr("de"));
}

TEST_F(LocalizedWidgetsTest, BestFitTakesTheLargestSizeThatShowsEverything)
{
    const auto text = Add<UIText>(R"({"rect": {"sizeDelta": [400, 48]}, "components": [
        {"type": "UIText", "bestFit": true, "bestFitMinSize": 10, "bestFitMaxSize": 60}]})");
    const auto lineHeightOf = [&](const std::string& content) {
        text->SetText(content);
        RunFrames();
        return text->Generator().Size().y / static_cast<float>(text->VisibleLines());
    };
    // One line may fill the height of 48, and two lines get about 24 each. The 900 letters do not
    // fit even at the minimum size of 10, whose lines are 11.6 high: four take 46.4, and a fifth
    // would not fit.
    EXPECT_NEAR(lineHeightOf("<b>日本</b> é"), 47.5f, 0.6f);
    EXPECT_NEAR(lineHeightOf("a\nb"), 23.5f, 0.6f);
    EXPECT_NEAR(lineHeightOf(std::string(900, 'w')), 11.6f, 0.1f);
    text->SetText("");
    RunFrames();
    // An empty text draws nothing, but the line count still tells of the text before it.
    EXPECT_EQ(text->VisibleLines(), 4);
    EXPECT_EQ(text->GetMesh().VertexCount(), 0);

    lineHeightOf("abc");
    // The maximum is now below the minimum of 10. The 12 vertices are those of the three letters
    // of abc at four each, where six letters would take 24.
    text->SetBestFitMaxSize(5);
    lineHeightOf("abcdef");
    EXPECT_EQ(text->GetMesh().VertexCount(), 12);
}

TEST_F(LocalizedWidgetsTest, AnImageTakesItsLanguagesSpriteAndSize)
{
    const auto layouts = Add<UILocalizeImage>(R"({"name": "Logo", "rect": {}, "components": [{"type": "UIImage"},
        {"type": "UILocalizeImage", "imageName": "icon",
         "Params": [{"LanguageType": "en", "RectTransformSize": [70, 70]}]}]})");
    const auto shownIn = [&](const char* language) {
        AppConst::lang = language;
        layouts->SetImage();
        return Strings::Format("{0} {1}", layouts->image->GetSprite()->name,
                               layouts->image->GetRectTransform().Size().x);
    };
    // German has a sprite of its own, but it is not used before its package is installed. Unlike a
    // text, an image does apply its English record, which gives the 70 below.
    EXPECT_EQ(shownIn("de"), "icon 100");
    InstallLanguagePackages();
    EXPECT_EQ(shownIn("de"), "icon_de 100");
    EXPECT_EQ(shownIn("fr"), "icon 100");
    EXPECT_EQ(shownIn("en"), "icon 70");
    layouts->SetLocalParam("ko");
    EXPECT_TRUE(Logged("ko不存在Logo物体的uiLocalLizeImage组件上"));
    // Two records for one language throw here, whereas a text logs them and keeps the first.
    EXPECT_ANY_THROW(layouts->Init({New<ImageParams>("de", 1, 1), New<ImageParams>("de", 2, 2)}));

    layouts->CutReference();
    layouts->GetTransform().SetParent(canvas);
    layouts->Init({});
    EXPECT_FALSE(layouts->image->GetSprite());
    EXPECT_TRUE(Logged("image=Logo  spriteLoad="));
}

TEST_F(LocalizedWidgetsTest, ATimerCountsByTheWallClockAndReportsItsEnd)
{
    constexpr std::int64_t Start = 1'700'000'000'000;
    const auto timer = Add<UIStampTimer>(R"({"rect": {}, "components": [{"type": "UIStampTimer", "controlID": 3}]})");
    const auto shownAfter = [&](int seconds) {
        // The calendar counts in milliseconds, hence the factor. It has to be set before
        // SetTimer(), because the timer measures from the clock's time at that call.
        Time::SetCalendar(Start + seconds * 1000);
        RunFrames();
        return timer->GetText();
    };
    shownAfter(0);
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds. The last argument is the id of the text
    // shown at the end, here "Done".
    timer->SetTimer(12, 3725, false, 0, 4);
    EXPECT_EQ(shownAfter(0), "01:02:05");
    EXPECT_EQ(shownAfter(3724), "00:00:01");
    EXPECT_EQ(Notes(), "");
    EXPECT_EQ(shownAfter(3725), "Done");
    // Turning the clock back after the end must not report it a second time.
    shownAfter(0);
    EXPECT_EQ(Notes(), "39 3 0");

    // This timer counts up. With the clock five seconds before its start, the minus sign appears
    // in the seconds alone.
    timer->SetTimer(INT_MIN, 100, true, 0, 0);
    EXPECT_EQ(shownAfter(-5), "00:00:-05");
    // The clock still stands at -5, so at 95 a full 100 seconds have passed. Text 3 supplies the
    // format, and with no end text the count stays on show.
    timer->SetTimer(0, 100, true, 3, 0);
    EXPECT_EQ(shownAfter(95), "0h 1m 40s");
    EXPECT_EQ(Notes(), "39 3 0");
}

TEST_F(LocalizedWidgetsTest, ALinkerMirrorsAtOnceAndACopyWithinATenthOfASecond)
{
    const auto texts = Add<UIText>(R"({"rect": {}, "components": [{"type": "UIText", "text": "new"}], "children": [
        {"rect": {}, "components": [{"type": "UIText"}, {"type": "UITextCopy"}]},
        {"rect": {}, "components": [{"type": "Text"}, {"type": "UITextLinker", "LinkText": ".."}]}]})")
                           ->GetComponentsInChildren<Text>();
    // The list begins with the parent's own text, so the copy is at 1 and the linker at 2.
    EXPECT_EQ(texts[1]->GetText(), "");
    EXPECT_EQ(texts[2]->GetText(), "new");
    RunFrames(6);
    EXPECT_EQ(texts[1]->GetText(), "new");
}

} // namespace
