/*
 * Drives the settings, table, folder-copy and start-up configuration code with real files in a
 * temporary folder, then compares the files, the parsed values and the engine log. Settings tests
 * go from text to an opened handler and back to bytes on disk. Start-up tests write app.txt, run
 * AppConst::Init and read AppConst's static members. Those members are shared state, so an Init
 * that follows another in one test starts from what the earlier one left.
 */
#include "engine/core/Files.h"
#include "engine/device/Device.h"
#include "engine/device/Preferences.h"
#include "foundation/config/ConfigHandler.h"
#include "foundation/config/TableHandler.h"
#include "foundation/files/FileUtil.h"
#include "foundation/logging/Debugger.h"
#include "foundation/utilities/ScopeExit.h"
#include "tests/support/ScriptedTest.h"

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <set>

using Engine::LogKind;
using Engine::Files::ReadText;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Pair;
using testing::SizeIs;
using testing::StartsWith;

namespace {

class ConfigTest : public Testing::ScriptedTest {
protected:
    // The file has to be written before Init, which reads it. A test may call this repeatedly;
    // each call replaces package/app.txt but leaves data/app.txt alone.
    void InitWith(std::string_view appTxt)
    {
        WriteFile("package/app.txt", appTxt);
        AppConst::Init();
    }
};

TEST_F(ConfigTest, KeyValueTextsAreReadAndWrittenBackInOrder)
{
    // Each pair is the input and the exact bytes Flush leaves. Outer blanks go, but those around
    // the equals sign stay. A line starting with an equals sign is wholly a key, so "=x" comes
    // back as "=x=". A repeated key keeps its first position and takes its last value: a=1, b=2,
    // a=3 gives a=3 before b=2. Keys are case-sensitive, a lone \r does not end a line, a byte
    // order mark is dropped, and an invalid byte becomes U+FFFD.
    const std::pair<const char*, const char*> cases[] = {
        {"a=b=c", "a=b=c\r\n"},
        {"  key = value  \n", "key = value\r\n"},
        {"=x\nflag\nempty=", "=x=\r\nflag=\r\nempty=\r\n"},
        {" # note\r\na=1 # kept", "a=1 # kept\r\n"},
        {"a=1\nb=2\na=3\nA=4", "a=3\r\nb=2\r\nA=4\r\n"},
        {"a=1\rb=2", "a=1\rb=2\r\n"},
        {"\xEF\xBB\xBFkey=\xFF", "key=\xEF\xBF\xBD\r\n"},
        {"# only a comment", ""},
    };
    for (const auto& [text, written] : cases) {
        WriteFile("settings.txt", text);
        const auto config = New<ConfigHandler>();
        // A file holding just a comment still opens successfully, whereas the text of bare line
        // breaks below is refused.
        EXPECT_TRUE(config->Open(TempPath("settings.txt"))) << text;
        config->Flush();
        EXPECT_EQ(ReadText(TempPath("settings.txt")), written);
    }
    EXPECT_FALSE(New<ConfigHandler>()->OpenFromMemory("\r\n\n"));
}

TEST_F(ConfigTest, ScriptsCreateASettingsFileAndItsFolder)
{
    // Open returns false for the absent file, yet the handler keeps the path, so later writes
    // create both file and folder. Writing nil leaves no line, and reading that key gives the
    // caller's default. Copy fills copy.txt on disk but not the copy's own entries, hence
    // "unchanged" for k.
    RunLua(R"(
        local config = ConfigHandler()
        assert(not config:Open(AppConst.configPath .. "user.txt"))
        config:WriteValue("gone", "x", true)
        config:WriteValue("hdr", true, true)
        config:WriteValue("none", nil, true)
        config:RemoveKey("gone", true)
        config:WriteValue("k", 1, false)
        assert(config:ReadValue("none", "default") == "default")

        local copy = ConfigHandler()
        copy:Open(AppConst.configPath .. "copy.txt")
        copy:Copy(config)
        assert(copy:ReadValue("k", "unchanged") == "unchanged"))");
    EXPECT_EQ(ReadText(TempPath("data/config/user.txt")), "hdr=True\r\nk=1\r\n");
    EXPECT_EQ(ReadText(TempPath("data/config/copy.txt")), "hdr=True\r\nk=1\r\n");
    // The whole script may log one error, and the colon after the file name is the full-width
    // character, not the ASCII one.
    EXPECT_THAT(TakeLog(LogKind::Error), ElementsAre(StartsWith("user.txt：")));
}

TEST_F(ConfigTest, AWriteThatFailsHalfWayLeavesTheOldFileWhole)
{
    WriteFile("data/config/user.txt", "k=old\r\n");
    const auto config = New<ConfigHandler>();
    config->Open(TempPath("data/config/user.txt"));
    {
        rlimit usual{};
        getrlimit(RLIMIT_FSIZE, &usual);
        // Only the soft limit drops to 64 bytes. Keeping the hard limit is what lets an
        // unprivileged process raise the soft one again.
        const rlimit fullDisk{64, usual.rlim_max};
        // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, it
        // turns into an ordinary write error, so this must come before the limit is lowered.
        const auto usualHandler = std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &fullDisk);
        const ScopeExit restore([&] {
            setrlimit(RLIMIT_FSIZE, &usual);
            std::signal(SIGXFSZ, usualHandler);
        });
        // The line needs over 1000 bytes and fails at 64. The guard restores the limit at the end
        // of this block, before the checks run.
        config->WriteValue("k", std::string(1000, 'x'));
    }
    EXPECT_EQ(ReadText(TempPath("data/config/user.txt")), "k=old\r\n");
    // One entry means that no partial or temporary file stays beside user.txt.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(TempPath("data/config")), {}), 1);
    EXPECT_THAT(TakeLog(LogKind::Error), SizeIs(1));
}

TEST_F(ConfigTest, CopyDirCopiesAWholeTreeEvenIntoItself)
{
    WriteFile("from/a.txt", "new");
    WriteFile("from/deep/b.txt", "b");
    WriteFile("to/a.txt", "old");
    FileUtil::CopyDir(TempPath("from/"), TempPath("to"));
    // The target lies inside the source, so a copy that also walked its own output would not end.
    FileUtil::CopyDir(TempPath("from"), TempPath("from/deep/again"));
    FileUtil::CopyDir(TempPath("missing"), TempPath("never"));
    EXPECT_EQ(ReadText(TempPath("to/a.txt")), "new");
    EXPECT_EQ(ReadText(TempPath("to/deep/b.txt")), "b");
    EXPECT_EQ(ReadText(TempPath("from/deep/again/deep/b.txt")), "b");
    EXPECT_FALSE(std::filesystem::exists(TempPath("never")));
}

TEST_F(ConfigTest, TablesSkipCommentsAndStopAtAnEmptyFirstCell)
{
    const auto table = New<TableHandler>();
    table->OpenFromMemory("old\theader\trow\n1\t2\t3");
    // Two records remain: the header is not counted, lines starting with # are skipped, and the
    // row with an empty first cell ends the table, so "three" is not read. Nothing of the table
    // opened before may show through.
    ASSERT_TRUE(
        table->OpenFromMemory("id\tname\r\n1\tone\r\n#note\r\n2\ttwo\r\n# a one-cell comment\n\tstop\there\n3\tthree"));
    EXPECT_EQ(table->GetRecordsNum(), 2);
    EXPECT_EQ(table->GetFieldsNum(), 2);
    EXPECT_EQ(table->GetColumn(1), "name");
    EXPECT_EQ(table->GetValue(1, 1), "two");
    // Cells act as one flat run, 1, one, 2, two, indexed by row times field count plus column:
    // 1*2-1 is 1, which is "one". Row 2, column 0 gives 4, just past the end, and yields an empty
    // string without an error.
    EXPECT_EQ(table->GetValue(1, -1), "one");
    EXPECT_EQ(table->GetValue(2, 0), "");
    EXPECT_THAT(TakeLog(LogKind::Error), IsEmpty());

    // Twice INT_MIN does not fit in an int, so this row checks that the index calculation copes
    // with extreme values.
    EXPECT_EQ(table->GetValue(INT_MIN, 0), "");
    EXPECT_THAT(TakeLog(LogKind::Error), ElementsAre("Invalid search request : recordLine:-2147483648 columNum:0"));
    EXPECT_ANY_THROW(table->GetColumn(2));
    EXPECT_FALSE(table->Open(TempPath("missing.txt")));
}

TEST_F(ConfigTest, WithoutAppTxtEveryKeyHasItsDefault)
{
    AppConst::Init();
    EXPECT_EQ(AppConst::platID, 8888);
    EXPECT_EQ(AppConst::track, "ob");
    EXPECT_THAT(AppConst::defaultDLC.Items(), ElementsAre("base"));
    EXPECT_EQ(AppConst::runPlatform, 11);
    EXPECT_EQ(AppConst::resourcesPath, TempPath("data/kiv2/"));
    EXPECT_TRUE(AppConst::UpdatableResource());
    EXPECT_FALSE(Debugger::useLog);
}

TEST_F(ConfigTest, TheDataFoldersKeysWinAndAChosenServerSurvivesARestart)
{
    WriteFile("data/app.txt", "Track=beta\nSDKMode=0\nResourceMode=0");
    InitWith("Track=live\nDevFlags=3\nGatewayHost=public\nGatewayHostDev=dev\nGatewayHostDevBak=dev2\n"
             "DefaultDLC=a,, b\nignoreMsg=7,9\nLoginHost=first\nAutoDestroyUI=TRUE");
    EXPECT_TRUE(Logged("AppConst From PersistPath"));
    EXPECT_EQ(AppConst::track, "beta");
    EXPECT_EQ(AppConst::gatewayHost, "dev");
    EXPECT_EQ(AppConst::gatewayHost_bk, "dev2");
    // The list is split at commas without trimming or dropping anything, so the empty item and the
    // leading blank survive.
    EXPECT_THAT(AppConst::defaultDLC.Items(), ElementsAre("a", "", " b"));
    EXPECT_TRUE(AppConst::autoDestroyUI);
    EXPECT_TRUE(Debugger::useLog);
    EXPECT_FALSE(AppConst::UpdatableResource());

    // The second Init keeps "first" although app.txt now says "second", and ignoreMsgs keeps 7 and
    // 9 although its key is gone.
    InitWith("LoginHost=second");
    EXPECT_EQ(AppConst::loginHost, "first");
    EXPECT_THAT(std::vector(AppConst::ignoreMsgs.begin(), AppConst::ignoreMsgs.end()),
                ElementsAre(Pair(7, true), Pair(9, true)));
}

TEST_F(ConfigTest, ADamagedValueIsNamedAndTheRestIsStillRead)
{
    // Five values are rejected, each with one error naming its key; 99999999999, for instance,
    // exceeds a 32-bit int. Rejected numbers keep their defaults, and ShopURL behind them is still
    // read.
    InitWith("PlatID=eight\nDevFlags=-1\nAutoDestroyUI=yes\nConnectTimeOut=99999999999\nignoreMsg=1,x\nShopURL=shop");
    EXPECT_THAT(TakeLog(LogKind::Error),
                ElementsAre(HasSubstr("PlatID"), HasSubstr("DevFlags"), HasSubstr("AutoDestroyUI"),
                            HasSubstr("ConnectTimeOut"), HasSubstr("ignoreMsg")));
    EXPECT_EQ(AppConst::platID, 8888);
    EXPECT_EQ(AppConst::connectTimeOut, 5);
    EXPECT_EQ(AppConst::shopURL, "shop");
}

TEST_F(ConfigTest, TheLanguageComesFromThePreferenceThenAppTxtThenTheDevice)
{
    // The first non-empty source decides, even if its value is unknown: "FR" ends as "en" rather
    // than falling through to ko_KR. In a locale, both _ and - separate parts, and the script Hant
    // outweighs the region CN. Plain "zh" gives "en".
    const struct {
        const char *preference, *configured, *locale, *expected;
    } cases[] = {
        {"de", "fr", "ko_KR", "de"},  {"", "fr", "ko_KR", "fr"},
        {"", "FR", "ko_KR", "en"},    {"", "", "ja_JP.UTF-8", "jp"},
        {"", "", "zh", "en"},         {"", "", "it_IT", "en"},
        {"", "", "zh_CN", "zh_hans"}, {"", "", "zh-Hant-CN", "zh_hant"},
    };
    for (const auto& each : cases) {
        Engine::Preferences::SetString("Lang", each.preference);
        Engine::Device::Current().locale = each.locale;
        InitWith(std::string("Lang=") + each.configured);
        EXPECT_EQ(AppConst::lang, each.expected) << each.locale;
    }
    // Relies on the last row having left zh_hant as the language; the folder name drops the
    // underscore.
    EXPECT_EQ(AppConst::LangDLCName(), "lang/zhhant");
}

TEST_F(ConfigTest, EveryHostOfTheSdksListCanBeDrawn)
{
    AppConst::Init();
    std::set<std::string> drawn;
    // The host is drawn at random. With three equally likely hosts, 40 draws miss one of them
    // about three times in ten million runs.
    for (int i = 0; i < 40; ++i) {
        // In JSON \/ is an escaped slash, so the first host is "a/", and its trailing slash is
        // removed.
        AppConst::ReSetUpdateHost(R"(["a\/","b","c"])");
        drawn.insert(AppConst::updateHost);
    }
    EXPECT_THAT(drawn, ElementsAre("a", "b", "c"));
    EXPECT_THAT(drawn, Contains(AppConst::versionHost));
}

} // namespace
