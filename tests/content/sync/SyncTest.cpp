/*
 * Tests the content manager against a local web server, an app package and a data folder. Start
 * makes a new manager over the same folders, as a restart of the app would; StoreList and
 * ReloadLocalRepo play the version check that brings a new file list; RunSync then fetches what is
 * required and runs frames until the manager rests. Many tests install revision 1, publish 2,
 * damage or remove something and expect the store to match the published revision again. The paths
 * requested from the server show whether a patch, a whole file or nothing was fetched.
 */
#include "content/crypto/CDK.h"
#include "content/io/MemoryStream.h"
#include "content/packages/FSLayer.h"
#include "content/packages/FSUtils.h"
#include "content/packages/HttpHelper.h"
#include "content/packages/PakPackage.h"
#include "content/sync/AbsDownloadHelper.h"
#include "content/sync/ContentStore.h"
#include "content/sync/DLCManager.h"
#include "engine/core/Files.h"
#include "engine/net/HttpRequest.h"
#include "tests/support/PublishedGame.h"
#include "tests/support/RecordingPlugin.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using Fault = Testing::WebServer::Fault;
using testing::Contains;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

/// The content manager by itself; the tests take the steps of start-up and of the version check.
class Sync : public Testing::PublishedGame {
public:
    // Comes before the test's body, so that a test can still change the language or the host
    // before it calls Start.
    Sync() { AppConst::Init(); }

    // Only what lies on disk survives this call, so it also shows what the manager can recover
    // from its files. A reference to the earlier manager must not be used afterwards.
    DLCManager& Start()
    {
        Engine::DestroyNow(DLCManager::instance);
        Make<DLCManager>()->Init();
        return Manager();
    }
    static DLCManager& Manager() { return *DLCManager::instance; }

    void StoreList(const FileList& list) const
    {
        Tessar::MemoryStream plain;
        list.DumpToStream(plain);
        WriteFile("data/kiv2/filelist.txt", Engine::AsText(plain.ToBytes()));
    }
    // A failed assertion ends this helper but not the test that called it, so the checks after a
    // sync that hangs still run.
    static void RunSync()
    {
        Manager().Sync();
        ASSERT_TRUE(RunUntil([] { return !Manager().running; }));
    }
    void UpdateTo(int revision) const
    {
        StoreList(*ListOf(revision));
        ASSERT_TRUE(Manager().ReloadLocalRepo());
        RunSync();
    }
    /// Revision 1 with "extra", all in the content store, and revision 2 on the server.
    void InstallAndPublishNext()
    {
        Start().AddRequired("extra");
        RunSync();
        // Opening a shipped file copies it from the app into the store; the sync alone downloads
        // only what the app does not carry.
        for (const Ref<FileTrack>& track : Manager().LocalFiles->Tracks())
            Tessar::FSUtils::LoadKivStream(track->Name);
        WriteRevision(2);
        Publish(2);
        // Forgets the requests made so far, so that tests see only those of the update.
        server.TakePaths();
    }
    void Damage(const std::string& name) const
    {
        std::string bytes = *Engine::Files::ReadText(StorePath(name));
        // Flips one bit and keeps the size, so a check of the length alone cannot notice.
        bytes.back() ^= 1;
        WriteFile("data/kiv2/" + name, bytes);
    }
    std::string StorePath(const std::string& name) const { return TempPath("data/kiv2/" + name); }
};

TEST_F(Sync, AFirstStartTracksShippedFilesAndWantsTheRest)
{
    AppConst::lang = "de";
    DLCManager& manager = Start();
    EXPECT_EQ(manager.Rev(), 1);
    EXPECT_THAT(manager.GetAllResourceDLC(), ElementsAre("base"));
    EXPECT_TRUE(manager.NeedSync());
    EXPECT_FALSE(manager.AddRequired("unknown"));
    // The case of the name does not matter, and base is there already, so no sync is started.
    EXPECT_TRUE(manager.AddRequired("Base"));
    EXPECT_FALSE(manager.running);

    const auto plugin = Testing::RecordingPlugin::Install();
    std::vector<std::string> calls;
    // By the time of the call the file is installed and available. DownloadedSize covers this file
    // alone, not the sum so far.
    manager.DLCDownloadResult = [&](const std::string& name, bool) {
        calls.push_back(name + (manager.IsDLCAvailable(name) ? " available" : ""));
        EXPECT_EQ(manager.DownloadedSize(), static_cast<float>(fs::file_size(StorePath(name))));
    };
    manager.AllRequiredDownloaded = [&] { calls.push_back(manager.running ? "all" : "not running"); };
    RunSync();
    EXPECT_THAT(calls, ElementsAre("lang/de", "maps", "all"));
    EXPECT_THAT(server.TakePaths(), ElementsAre("/ob/android/1/lang/de", "/ob/android/1/maps"));
    EXPECT_EQ(plugin->logPoints["4002"].back(), R"(resource-update-success {"dataPath":")" + server.Url() +
                                                    R"(/ob/android/","detail":"dlc","dlcName":"maps"})");
    EXPECT_EQ(manager.totalDownloadBytes, 0);
    EXPECT_TRUE(IsCurrent(1));
}

TEST_F(Sync, NothingIsTrackedUnlessResourcesAreUpdatable)
{
    AppConst::updateHost = "";
    // Without an update host there is no file list: LocalFiles is null and a name counts as
    // available without being looked up.
    EXPECT_TRUE(Start().IsDLCAvailable("anything") && Manager().AddRequired("anything"));
    EXPECT_FALSE(Manager().LocalFiles);
}

TEST_F(Sync, FailedDownloadsAreRetriedAndReportedOnce)
{
    InstallAndPublishNext();
    int revision = 2;
    // The fault, the number of failing requests and the expected report. Two failures pass
    // unreported, three are reported, and five still give a single report. Each round updates to
    // the next revision, so there is a new patch to fail.
    for (const auto& [fault, count, report] : {std::tuple{Fault::HttpError, 2, ""},
                                               {Fault::HttpError, 5, R"("get_failed","detail":"HTTP 503"})"},
                                               {Fault::CutConnection, 3, R"("get_failed")"},
                                               {Fault::WrongBody, 3, R"("file_check_failed","detail":"md5"})"}}) {
        SCOPED_TRACE(revision);
        const auto plugin = Testing::RecordingPlugin::Install();
        server.Fail("base_patch", fault, count);
        const float start = Engine::Time::Now();
        UpdateTo(revision);
        // At least one second of engine time passes for each failed request.
        EXPECT_GE(Engine::Time::Now() - start, count);
        EXPECT_TRUE(IsCurrent(revision));
        if (*report)
            EXPECT_THAT(plugin->logPoints["4003"],
                        ElementsAre(HasSubstr(R"("dataCDNIP":"127.0.0.1","failType":)" + std::string(report))));
        else
            EXPECT_THAT(plugin->logPoints["4003"], IsEmpty());
        WriteRevision(++revision);
        Publish(revision);
    }
}

TEST_F(Sync, AStalledDownloadEndsAfterTheStallLimitAndIsRetried)
{
    InstallAndPublishNext();
    // The limit holds for every transfer of the sync, so it is wide enough that a busy machine stalls no other.
    Engine::HttpRequest::stallLimit = 2;
    server.Fail("base_patch", Fault::Stall, 1);
    // The stall is measured by the real clock, not by engine time as in the test above.
    const auto start = std::chrono::steady_clock::now();
    UpdateTo(2);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_TRUE(IsCurrent(2));
    EXPECT_TRUE(Logged("Download Failed ") && Logged("error: No data arrived for 2 s"));
    EXPECT_EQ(std::ranges::count(server.TakePaths(), "/ob/android/2/base_patch_1_2"), 2);
}

TEST_F(Sync, ValidCachedPartsAreKeptAndDamagedOnesFetchedAgain)
{
    InstallAndPublishNext();
    for (const std::string part : {"base_patch_1_2", "maps_patch_1_2"})
        fs::copy_file(ServerPath("2/" + part), StorePath("cache/" + part));
    // Both patches lie in the cache, one of them with a wrong bit. Cached parts are checked before
    // use, so base costs no request and the maps patch is fetched again.
    Damage("cache/maps_patch_1_2");
    UpdateTo(2);
    EXPECT_THAT(server.TakePaths(), AllOf(Not(Contains(HasSubstr("base"))), Contains(EndsWith("maps_patch_1_2"))));
    EXPECT_TRUE(IsCurrent(2));
}

TEST_F(Sync, AnInstalledPackageThatCannotBePatchedIsFetchedWhole)
{
    InstallAndPublishNext();
    WriteFile("source/maps/fixed/Stays.txt", "an entry that the patch to revision 4 does not replace");
    for (const int revision : {3, 4}) {
        WriteRevision(revision);
        Publish(revision);
    }
    UpdateTo(3);
    fs::remove(StorePath("base")); // The app's copy is of revision 1.
    // Each package is unusable in its own way: base is gone, extra is cut short, maps has one
    // wrong bit, and lua has the right size but other contents. None can be the basis for the
    // patch from 3 to 4.
    fs::resize_file(StorePath("extra"), 10);
    Damage("maps");
    WriteFile("data/kiv2/lua", std::string(fs::file_size(StorePath("lua")), 'x'));
    server.TakePaths();

    Start();
    const auto plugin = Testing::RecordingPlugin::Install();
    UpdateTo(4);
    EXPECT_TRUE(IsCurrent(4));
    // A superset, because patches may have been requested as well before the whole files.
    EXPECT_THAT(server.TakePaths(), testing::IsSupersetOf({"/ob/android/4/base", "/ob/android/4/extra",
                                                           "/ob/android/4/maps", "/ob/android/4/lua"}));
    EXPECT_FALSE(Manager().downloadError);
    // Success is reported once a file, for the result that is installed.
    for (const char* name : {"base", "extra", "maps", "lua"})
        EXPECT_THAT(plugin->logPoints["4002"], Contains(HasSubstr(std::string(R"("dlcName":")") + name + '"')).Times(1))
            << name;
}

TEST_F(Sync, ADamagedStateFileIsRecoveredFrom)
{
    InstallAndPublishNext();
    UpdateTo(2);
    const std::string state = *Engine::Files::ReadText(StorePath("state.txt"));
    // Empty, filled with 0xff, a wrong byte right after the first base, and then cut off at
    // lengths seven bytes apart.
    std::vector<std::string> damaged{"", std::string(state.size(), '\xff'), state};
    damaged.back()[state.find("base") + 4] = 7;
    for (std::size_t length = 1; length < state.size(); length += 7)
        damaged.push_back(state.substr(0, length));

    for (const std::string& contents : damaged) {
        SCOPED_TRACE(contents.size());
        WriteFile("data/kiv2/state.txt", contents);
        Start();
        RunSync();
        EXPECT_TRUE(IsCurrent(2));
        // A damaged state may have lost the wish for extra, so it is asked for again; the call
        // also succeeds if extra is still known.
        EXPECT_TRUE(Manager().AddRequired("extra"));
        RunSync();
        EXPECT_TRUE(Manager().IsDLCAvailable("extra") && IsCurrent(2));
    }
}

TEST_F(Sync, WhatAnInterruptedReplacementLeftIsClearedAtTheNextStart)
{
    InstallAndPublishNext();
    // A copy from the app, or a patched package, cut short before it took its name; and one cut short in its move.
    for (const char* leftover : {"base.tmp", "extra.tmp", "maps_new", "maps_new.tmp", "lua.bak"})
        WriteFile(std::string("data/kiv2/") + leftover, "unfinished");
    Start();
    for (const char* leftover : {"base.tmp", "extra.tmp", "maps_new", "maps_new.tmp", "lua.bak"})
        EXPECT_FALSE(fs::exists(StorePath(leftover))) << leftover;
    EXPECT_TRUE(IsCurrent(1));

    // A move cut short between its two renames leaves the installed file only as the backup.
    fs::rename(StorePath("maps"), StorePath("maps.bak"));
    Start();
    EXPECT_TRUE(IsCurrent(1));
}

TEST_F(Sync, ANewerAppReplacesWhatItCarriesAndSyncsTheRest)
{
    InstallAndPublishNext();
    UpdateTo(2);
    WriteRevision(3);
    Publish(3);
    BuildApp(3);
    server.TakePaths();

    EXPECT_THAT(Start().GetAllResourceDLC(), ElementsAre("base"));
    // The list and the base of revision 2 give way to those in the app. The app does not carry
    // extra and maps, so their copies of revision 2 stay and are patched to 3.
    EXPECT_FALSE(fs::exists(StorePath("filelist.txt")) || fs::exists(StorePath("base")));
    RunSync();
    EXPECT_THAT(server.TakePaths(), ElementsAre(EndsWith("3/extra_patch_2_3"), EndsWith("3/maps_patch_2_3")));
    EXPECT_TRUE(IsCurrent(3));
}

TEST_F(Sync, AFileCountsAsPresentOnlyIfItIsThere)
{
    InstallAndPublishNext();
    fs::remove(StorePath("maps"));
    fs::remove(StorePath("base"));
    // base is still listed because the app carries it; maps has no such copy and drops out.
    EXPECT_THAT(Start().GetAllResourceDLC(), ElementsAre("base", "extra"));

    // With the state lost, an old file in the store must not pass for the one that a newer app carries.
    Tessar::FSUtils::LoadKivStream("base");
    fs::remove(StorePath("state.txt"));
    BuildApp(2);
    Start();
    RunSync();
    EXPECT_TRUE(IsCurrent(2));
}

TEST_F(Sync, DroppedFilesAreDeletedAndUnusableListsRefused)
{
    InstallAndPublishNext();
    const Ref<FileList> list = ListOf(2);
    list->FileListMap.Remove("extra");
    list->FileListMap.Remove("lang/de");
    StoreList(*list);
    AppConst::lang = "de";
    // With the language de the list is refused because it lacks lang/de. With en the same list is
    // accepted, and extra, which it no longer names, leaves both the store and the tracked files.
    EXPECT_FALSE(Manager().ReloadLocalRepo());
    EXPECT_TRUE(Logged("missing default dlc lang/de"));

    AppConst::lang = "en";
    EXPECT_TRUE(Manager().ReloadLocalRepo());
    EXPECT_FALSE(fs::exists(StorePath("extra")) || Manager().LocalFiles->Find("extra"));

    fs::resize_file(StorePath("filelist.txt"), 30);
    // A broken list in the store is refused with false. Once the app's own list is broken too,
    // there is nothing to fall back on and Start raises.
    EXPECT_FALSE(Manager().ReloadLocalRepo());
    WriteFile("package/kiv2/filelist.txt", std::string(50, 'x'));
    EXPECT_THROW(Start(), Tessar::DataError);
}

TEST_F(Sync, AFileThatCannotBeInstalledEndsTheSyncWithAnError)
{
    InstallAndPublishNext();
    const Ref<FileList> list = ListOf(2);
    // With no entry in PatchList there is neither a patch nor a whole file to ask for.
    list->Find("maps")->PatchList.clear();
    StoreList(*list);
    Manager().ReloadLocalRepo();
    RunSync();
    EXPECT_TRUE(Manager().downloadError && Logged("offers no way to get maps"));
    EXPECT_FALSE(Manager().IsDLCAvailable("maps") || Manager().downloading);

    // The error does not stick: a usable list and another sync bring everything up to date.
    UpdateTo(2);
    EXPECT_TRUE(IsCurrent(2));
}

TEST_F(Sync, HandlersThatRaiseAreLoggedAndCostTheSyncNothing)
{
    DLCManager& manager = Start();
    manager.DLCDownloadResult = [](const std::string& name, bool) {
        throw std::runtime_error("a handler that fails for " + name);
    };
    manager.AllRequiredDownloaded = [] { throw std::runtime_error("a listener that fails"); };
    // Returning from here without a failure shows that running is cleared although both handlers
    // raise.
    RunSync();
    EXPECT_TRUE(Logged("a handler that fails for maps") && Logged("a listener that fails"));
    EXPECT_FALSE(manager.running || manager.downloadError);
    EXPECT_TRUE(manager.IsDLCAvailable("maps"));
    EXPECT_TRUE(IsCurrent(1));
    TakeLog(Engine::LogKind::Error);
}

TEST_F(Sync, TheAppsCopyIsHashedOnceAndTrustedOnlyWhileItAndItsCopyStayTheSame)
{
    const Ref<FileTrack> base = Start().LocalFiles->Find("base");
    const std::int64_t before = ContentStore::HashedBytes();
    ASSERT_TRUE(ContentStore::CopyFromApp(*base));
    EXPECT_TRUE(ContentStore::AppHasCopyOf(*base));
    EXPECT_TRUE(ContentStore::Matches(StorePath("base"), *base));
    // Read once to check it: the copy is known to hold what was read.
    EXPECT_EQ(ContentStore::HashedBytes() - before, base->Size);

    // A copy that changed since is read afresh, and found wrong.
    Damage("base");
    EXPECT_FALSE(ContentStore::Matches(StorePath("base"), *base));
    // So is an app's file that changed, and it is not copied.
    const std::string damaged = *Engine::Files::ReadText(StorePath("base"));
    std::string app = *Engine::Files::ReadText(TempPath("package/kiv2/base"));
    app.back() ^= 1;
    WriteFile("package/kiv2/base", app);
    EXPECT_FALSE(ContentStore::AppHasCopyOf(*base));
    // The verdict on the app's changed file is remembered, so this call reads nothing. The total
    // below is three times the size: the app's file when it was copied, the damaged copy, and the
    // changed app file.
    EXPECT_FALSE(ContentStore::CopyFromApp(*base));
    // A refused copy leaves the file in the store as it was.
    EXPECT_EQ(Engine::Files::ReadText(StorePath("base")), damaged);
    EXPECT_EQ(ContentStore::HashedBytes() - before, 3 * std::int64_t{base->Size});
}

TEST_F(Sync, TheAppsCopyTakesTheMountOfTheDamagedFileThatItReplaces)
{
    Start();
    // The layer opens, reports and checks files through the manager's functions, so a failed read
    // in the layer sets off the manager's repair.
    const Ref<Tessar::FSLayer> layer =
        New<Tessar::FSLayer>(&DLCManager::OpenContent, &DLCManager::ReportDamaged, &DLCManager::IsWhole);
    ASSERT_TRUE(layer->MountPak("base"));
    // Takes whichever entry the package lists first, so the test depends on no file name.
    const std::string entry =
        "base/" + Tessar::PakPackage::LoadFromFile(StorePath("base"), CDK::key)->Files.begin()->first;
    const std::optional<Engine::PooledBytes> whole = layer->Load(entry);
    ASSERT_TRUE(whole);
    const std::string expected(Engine::AsText(*whole));

    // The damaged read fails; the app's copy takes the file's place and the mount, and the next read is whole.
    DamageAnEntry(StorePath("base"));
    const std::int64_t before = ContentStore::HashedBytes();
    EXPECT_THROW(layer->Load(entry), Tessar::DataError);
    EXPECT_TRUE(Logged("<DLCManager> base is taken from the app again"));
    const std::optional<Engine::PooledBytes> read = layer->Load(entry);
    ASSERT_TRUE(read);
    EXPECT_EQ(Engine::AsText(*read), expected);
    EXPECT_EQ(Engine::Files::Read(StorePath("base")), Engine::Files::Read(TempPath("package/kiv2/base")));
    // Nothing is fetched, and the copy is not read again to be judged whole: the damaged file and the app's once.
    EXPECT_FALSE(Manager().running || Manager().downloading);
    EXPECT_TRUE(Manager().IsDLCAvailable("base"));
    EXPECT_THAT(server.TakePaths(), IsEmpty());
    EXPECT_EQ(ContentStore::HashedBytes() - before, 2 * std::int64_t{Manager().LocalFiles->Find("base")->Size});
    TakeLog(Engine::LogKind::Error);
}

TEST_F(Sync, BackgroundDownloadsOfAnEarlierStartAreEnded)
{
    AbsDownloadHelper::useBackDownload = true;
    // Left unfinished, as if the app had ended during the download. Start has to end it and delete
    // its file.
    const Ref<AbsDownloadHelper> left = AbsDownloadHelper::CreateHelper(server.Url() + "/x", TempPath("data/left"));
    Start();
    EXPECT_TRUE(Logged("has last boot back downloads"));
    EXPECT_THAT(left->ToString(), AllOf(HasSubstr("status: Failed\n"), EndsWith("filePath: left")));
    EXPECT_FALSE(fs::exists(TempPath("data/left")));
    RunSync();
    EXPECT_TRUE(IsCurrent(1));
}

TEST_F(Sync, TheHttpHelperAppendsAndAbortsWhenDestroyed)
{
    const Ref<Tessar::HttpHelper> helper = Make<Tessar::HttpHelper>();
    WriteFile("server/file", "tail");
    WriteFile("got", "head ");
    bool done = false;
    // The third argument asks for appending, so the bytes already in the file stay in front.
    helper->Download({.url = server.Url() + "/file"}, TempPath("got"), true, [&](auto) { done = true; });
    ASSERT_TRUE(RunUntil([&] { return done; }));
    EXPECT_EQ(Engine::Files::ReadText(TempPath("got")), "head tail");

    // The helper is destroyed before another frame has run; the transfer must end with it and
    // leave no file.
    helper->Download({.url = server.Url() + "/file"}, TempPath("aborted"), false, nullptr);
    Engine::DestroyNow(helper);
    EXPECT_FALSE(fs::exists(TempPath("aborted")));
}

} // namespace
