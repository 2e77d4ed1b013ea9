/*
 * Exercises the services that game scripts call: texts by language, the SDK listener with its
 * logger, and the word filter. Many tests start a Lua state and join several results into one
 * string, so that a single comparison covers a number of calls in order. For the SDK, either a
 * recording plugin notes what is sent while the test feeds in the answers, or the local plugin
 * answers by itself as frames run.
 */
#include "content/localization/Localization.h"
#include "content/sdk/GameSDKListener.h"
#include "content/sdk/GameSDKLogger.h"
#include "content/sdk/GameSDKTool.h"
#include "content/words/ContentCheck.h"
#include "tests/support/RecordingPlugin.h"
#include "tests/support/ScriptedTest.h"

namespace {

using Engine::LogKind;
using testing::ElementsAre;
using testing::HasSubstr;
using Testing::RecordingPlugin;
using testing::SizeIs;

class Services : public Testing::ScriptedTest {};

TEST_F(Services, TextsAreFetchedOnceAndFormatted)
{
    Localization::Init();
    EXPECT_FALSE(Localization::Get(1));
    StartLua(R"(asked = 0
                function GetTextData(id) asked = asked + 1 return ({"{{{1}}} {0:0.0}", "{1}"})[id] end)");
    // With arguments, doubled braces become single ones and 2.25 is rounded to 2.3; without
    // arguments the raw text comes back untouched. Id 0 gives an empty string.
    EXPECT_EQ(Eval<std::string>("Localization.Get(1, 2.25, 'x') .. Localization.Get(1) .. Localization.Get(0)"),
              "{x} 2.3{{{1}}} {0:0.0}");
    EXPECT_TRUE(Eval<bool>("Localization.Get(3) == nil and Localization.Get(3, 1) == nil"));
    // The text wants argument 1 but only argument 0 is given, so it is returned unformatted and
    // the mismatch is logged.
    EXPECT_EQ(Localization::Get(2, {5}), "{1}");
    EXPECT_TRUE(Logged("，字符串 = {1}，替换个数 = 1"));
    // Ids 1, 2 and 3 were asked for once each, the absent 3 included, while 0 does not reach Lua.
    EXPECT_EQ(Eval<int>("asked"), 3);

    // The texts outlive the Lua state they came from, until Reload drops them.
    Engine::DestroyNow(LuaManager::instance);
    StartLua("function GetTextData(id) return 'restarted' end");
    EXPECT_EQ(Localization::Get(2), "{1}");
    Localization::Reload();
    EXPECT_EQ(Localization::Get(2), "restarted");
}

TEST_F(Services, AMissingTextFunctionIsLookedForOnceAState)
{
    const auto misses = [&] {
        return std::ranges::count_if(log, [](const LogEntry& entry) {
            return entry.message.find("Lua function GetTextData not exists") != std::string::npos;
        });
    };
    StartLua();
    EXPECT_FALSE(Localization::Get(1) || Localization::Get(2) || Localization::Get(1));
    // Too late for this state: the failed lookup of the function holds until a new state starts.
    // The ids missed meanwhile are not marked as absent, so 3 is found afterwards.
    RunLua("function GetTextData() return 'late' end");
    EXPECT_FALSE(Localization::Get(3));
    EXPECT_EQ(misses(), 1);

    Engine::DestroyNow(LuaManager::instance);
    StartLua("function GetTextData() return 'restarted' end");
    EXPECT_EQ(Localization::Get(3), "restarted");
    EXPECT_EQ(misses(), 1);
}

TEST_F(Services, LayoutsAndNamesFollowTheLanguage)
{
    AppConst::lang = "zh_hant";
    EXPECT_EQ(Localization::GetLanguageName("icon") + Localization::GetLanguageName(""), "icon_zh_hant");
    EXPECT_EQ(Localization::GetSpecialFontName(), "zh_hant_font");
    EXPECT_EQ(Localization::GetLocalizePkgName(), "lang/zhhant");

    StartLua(
        R"(function GetTextParamsData(id) return {TextParams("de", 1, 2, "a", id), TextParams("fr", 3, 4, "b", 0)} end
                function GetImageParamsData() end)");
    // The 18 goes to Lua as the id and comes back as the font size of the first entry.
    const List<Ref<TextParams>> layouts = Localization::GetTextParamsData(18);
    ASSERT_EQ(layouts.Count(), 2);
    EXPECT_EQ(layouts[0]->FontSize, 18);
    EXPECT_EQ(layouts[1]->LanguageType, "fr");
    EXPECT_TRUE(Localization::GetImageParamsData(4).IsEmpty());
}

TEST_F(Services, TheLocalPluginInitialisesAndLogsInOnLaterFrames)
{
    AppConst::sdkMode = 1;
    AppConst::updateHost = "sdk";
    AppConst::updateHost_bk = "http://backup";
    StartLua("answers = 0 SDKLuaHandler = {RecvFromSDK = function() answers = answers + 1 end}");
    GameSDKListener::Instance();
    EXPECT_EQ(AppConst::updateHost, "sdk_fetching");
    EXPECT_EQ(Eval<int>("GameSDK.GetInitInfo()"), 0);
    RunFrames();
    EXPECT_EQ(AppConst::updateHost, "http://backup");
    // Popping a login result consumes it: it reads 3 before an answer, then 1 for the success and
    // 4 after that. The last digit of the next string counts the three answers passed on to Lua.
    EXPECT_EQ(Eval<std::string>("GameSDK.GetInitInfo() .. GameSDK.PopLoginInfo()"), "13");
    RunFrames();
    EXPECT_EQ(Eval<std::string>("GameSDK.PopLoginInfo() .. GameSDK.PopLoginInfo() .. answers"), "143");
}

TEST_F(Services, SdkAnswersDriveTheEvents)
{
    const auto plugin = RecordingPlugin::Install();
    AppConst::devFlags = 3;
    AppConst::lang = "de";
    const Ref<GameSDKListener> listener = GameSDKListener::Instance();
    listener->RecvFromSDK(R"({"cbType": 0, "succ": 0})");
    listener->RecvFromSDK(R"({"cbType": "0", "succ": "1"})");
    // The event 0 1 comes twice because the init is tried again after the failed answer. The
    // success is accepted although its numbers are strings, and the other two events follow it.
    EXPECT_THAT(plugin->events, ElementsAre("0 1", "0 1", "30 de", "5 "));

    StartLua("SDKLuaHandler = {RecvFromSDK = function(json) last = json end}");
    // Malformed answers, the one without succ included, reach Lua unchanged but leave the login
    // result at 3.
    for (const char* malformed : {"no JSON", "[5]", R"({"cbType": 5})"}) {
        listener->RecvFromSDK(malformed);
        EXPECT_EQ(Eval<std::string>("GameSDK.PopLoginInfo() .. last"), std::string("3") + malformed);
    }
    // A failed login reads 2 once and 5 after that. Lua gets the token, but the log must not show
    // it.
    listener->RecvFromSDK(R"({"cbType": 5, "succ": 0, "token": "secret"})");
    EXPECT_EQ(Eval<std::string>("GameSDK.PopLoginInfo() .. GameSDK.PopLoginInfo()"), "25");
    EXPECT_THAT(Eval<std::string>("last"), HasSubstr("secret"));
    EXPECT_FALSE(Logged("secret"));
}

TEST_F(Services, EveryHostAnswerGivesAHost)
{
    AppConst::updateHost_bk = "backup";
    // domainList has to be a string that itself holds a JSON list, in an answer with succ 1. In
    // the other cases the backup host takes over, so the value sdk_fetching does not stay.
    for (const auto& [fields, host] : Files{{R"("succ": 1, "domainList": "[\"http://cdn\"]")", "http://cdn"},
                                            {R"("succ": 0)", "backup"},
                                            {R"("succ": 1, "domainList": ["http://cdn"])", "backup"},
                                            {R"("domainList": "http://cdn")", "backup"}}) {
        AppConst::updateHost = "sdk_fetching";
        GameSDK::RecvFromSDK(R"({"cbType": "2", )" + fields + "}");
        EXPECT_EQ(AppConst::updateHost, host) << fields;
    }
}

TEST_F(Services, LogPointsTakeAtMostSevenPairs)
{
    const auto plugin = RecordingPlugin::Install();
    std::vector<std::string> many;
    for (char letter = 'z'; many.size() < 20; --letter)
        many.emplace_back(1, letter);
    // A key without a value is dropped, a repeated key drops the whole log point, and of the
    // twenty letters the first fourteen make the seven pairs z:y to n:m. Four calls thus leave
    // three entries.
    for (const std::vector<std::string>& items : {{"a"}, {"b", "\"", "c"}, {"k", "1", "k", "2"}, many})
        GameSDK::LogPointCS("1", "v", items);
    EXPECT_THAT(plugin->logPoints["1"],
                ElementsAre("v ", R"(v {"b":"\""})", R"(v {"z":"y","x":"w","v":"u","t":"s","r":"q","p":"o","n":"m"})"));
}

TEST_F(Services, EachErrorTextIsReportedFourTimes)
{
    const auto plugin = RecordingPlugin::Install();
    for (int i = 0; i < 6; ++i)
        GameSDKLogger::ReportError("bad \xff");
    GameSDKLogger::ReportExceptionLua("trace");
    GameSDKLogger::ReportException("name", std::runtime_error("what"));
    const std::vector<std::string>& reports = plugin->logPoints["1003"];
    // Four of the six equal errors, then the two exceptions. The byte 0xff is not valid UTF-8 and
    // arrives as U+FFFD.
    ASSERT_THAT(reports, SizeIs(6));
    EXPECT_EQ(reports[3], R"(role-act {"classifiedId":"10030010","classifiedName":"Error","actId":"10030010",)"
                          "\"actName\":\"bad \uFFFD\"}");
    EXPECT_EQ(reports[4], R"(role-act {"classifiedId":"10030011","classifiedName":"Exception","actId":"10030011",)"
                          R"("actName":"LuaException","detail":"trace"})");
    EXPECT_THAT(reports[5], HasSubstr(R"("actName":"name","detail":"what\n#0: )"));
}

TEST_F(Services, TheSdkLoggerSpeaksOnlyWhenEnabled)
{
    EXPECT_EQ(GameSDKTool::UrlToIp("http://[::1]:80/x"), "::1");
    GameSDKLogger::SetEnable(true);
    GameSDKLogger::SetEnable(true);
    GameSDK::SendAnalytics("k", "{}", 2);
    EXPECT_THAT(TakeLog(LogKind::Information),
                ElementsAre("<B>[SDK]</B>: GameSDKLogger.SetEnable => False to True",
                            "<B>[SDK]</B>: StubVeskSDKImpl.SendAnalytics = k, {}, channel 2"));
    EXPECT_FALSE(GameSDKTool::UrlToIp("no address"));
    EXPECT_THAT(TakeLog(LogKind::Error), ElementsAre(HasSubstr("GameSDKTool.UrlToIp Error => ")));
    EXPECT_THAT(GameSDKTool::GetMacAddress(), testing::MatchesRegex("([0-9A-F]{2})*"));
}

TEST(WordFilter, MasksAndFindsListedWords)
{
    using namespace SensitiveWord;
    const ContentCheck check(WordsLibrary({u"ab", u"", u"abc", u"甲乙", u"丙"}));
    // The longest listed word wins, so abc is masked in abcd but ab in abd, and case counts. A
    // Latin letter inside a Chinese word is skipped and left visible, whereas 丁 between a and b
    // breaks the match. Adjacent matches are found as one string, and a repeated string is listed
    // once. Latin words are masked but not listed: found is then null, as it is when nothing
    // matches.
    const struct {
        std::u16string text, masked;
        std::optional<std::vector<std::u16string>> found;
    } cases[] = {
        {u"", u"", {}},
        {u"abcd abd Ab", u"***d **d Ab", {}},
        {u"a丁b", u"a丁b", {}},
        {u"甲x乙", u"*x*", {{u"甲", u"乙"}}},
        {u"甲乙丙 甲乙丙 甲", u"*** *** 甲", {{u"甲乙丙"}}},
        {u"甲甲乙", u"甲甲乙", {}},
    };
    for (const auto& [text, masked, found] : cases) {
        EXPECT_EQ(check.SensitiveWordsReplace(text, u'*'), masked);
        EXPECT_EQ(check.FindSensitiveWords(text), found);
    }

    WordsLibrary empty({});
    EXPECT_TRUE(ContentCheck(empty).WordsCheckEnglish(u"ab").IsEmpty());
    empty.Libray = nullptr;
    EXPECT_THROW(ContentCheck{empty}, std::exception);
}

} // namespace
