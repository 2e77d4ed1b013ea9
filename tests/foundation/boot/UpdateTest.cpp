#include "content/packages/FSLayer.h"
#include "content/resources/ResourceManager.h"
#include "content/sdk/GameSDK.h"
#include "content/sync/ContentStore.h"
#include "content/sync/DLCManager.h"
#include "engine/core/Files.h"
#include "engine/device/Application.h"
#include "engine/device/Input.h"
#include "engine/ui/text/Text.h"
#include "foundation/boot/Boot.h"
#include "foundation/boot/UpdateManager.h"
#include "foundation/utilities/Utils.h"
#include "tests/foundation/boot/BootFixture.h"
#include "tests/support/EncryptedPackage.h"
#include "tests/support/IsolatedNetwork.h"
#include "tests/support/SkipUnlessCi.h"
#include "tests/support/WebServer.h"

#include <filesystem>
#include <fstream>
#include <set>

using Engine::SceneObject;
using testing::ContainsRegex;
using testing::ElementsAre;
using Testing::EncryptedPackage;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

namespace {

/// App version 120 with content revision 1, and a server that so far has nothing.
class UpdateTest : public Testing::BootFixture {
protected:
    UpdateTest()
    {
        WriteFile("package/version.txt", "Pkg=120");
        WriteFile("package/kiv2/filelist.txt", PackedList(1, packaged));
        for (const auto& [name, bytes] : packaged)
            WriteFile("package/kiv2/" + name, bytes);
        Engine::Application::urlOpener = [this](const std::string& url) { opened.push_back(url); };
    }

    /// With `encrypted`, for EncryptRes=1, the manifest is encrypted, and the scripts read the package "base" as they
    /// start.
    static Files Content(const std::string& marker, bool encrypted = false)
    {
        const std::string manifest = R"({"type": "AssetBundleManifest"})";
        Engine::Bytes bundle = Engine::AssetBundle::Build(
            "assetbundle", {{"AssetBundleManifest.json", {manifest.begin(), manifest.end()}}});
        if (encrypted)
            bundle = Tessar::CryptoFS::CompressEncrypt(bundle, CDK::key, Tessar::Nonce::Derived("manifest", ""));
        const std::string readsBase =
            encrypted ? "\nResourceManager.instance:LoadAssetBundle('base/note', 'boot')" : "";
        return {{"lua", EncryptedPackage({{"init.lua", InitScript + "marker = '" + marker + "'" + readsBase}})},
                {"resmap", EncryptedPackage(
                               {{"resmap_sprite.txt", "\n"}, {"resmap_prefab.txt", "\n"}, {"resmap_obj.txt", "\n"}})},
                {"assetbundle", std::string(Engine::AsText(bundle))},
                {"update", UpdateBundle()},
                {"base", EncryptedPackage({{"note", marker}})}};
    }

    /// `edit` may change the list before it is sealed.
    static std::string PackedList(int revision, const Files& files,
                                  const std::function<void(FileList&)>& edit = nullptr)
    {
        const auto list = New<FileList>();
        list->Rev = revision;
        for (const auto& [name, bytes] : files) {
            const auto track = list->FileListMap[name] = New<FileTrack>(name);
            const Utils::Digest md5 = Utils::md5str(bytes);
            track->Rev = revision;
            track->Size = static_cast<int>(bytes.size());
            track->Md5.assign(md5.begin(), md5.end());
            track->State = FileTrack::STATE_SYNC;
            track->AddDownloadFile(track->FullFile());
        }
        if (edit)
            edit(*list);
        Tessar::MemoryStream stream;
        list->EncryptedDumpToStream(stream, CDK::key, Tessar::Nonce::Derived("list", ""));
        return std::string(Engine::AsText(stream.ToBytes()));
    }

    void Publish(const Files& files, const std::function<void(FileList&)>& edit = nullptr, int revision = 2)
    {
        const std::string folder = Engine::Strings::Format("/ob/android/{0}/", revision);
        server.Serve(folder + FileList::FileName, PackedList(revision, files, edit));
        for (const auto& [name, bytes] : files)
            server.Serve(folder + name, bytes);
    }

    void LaunchAgainst(const std::string& versionText, const std::string& settings = "")
    {
        server.Serve("/ob/android/version.txt", versionText);
        Launch("EncryptRes=0\nVersionHost=" + server.Url() + "\nUpdateHost=" + server.Url() + "\n" + settings);
    }

    static std::string Label(const std::string& name)
    {
        const Ref<SceneObject> label = SceneObject::Find(name);
        return label ? label->GetComponent<Engine::Text>()->GetText() : "";
    }

    /// Waits for a dialog, and answers its title and text and the buttons that it offers.
    static std::string AwaitDialog()
    {
        RunUntil([] { return !Label("Title").empty(); });
        return Label("Title") + " / " + Label("Content") + (SceneObject::Find("Yes") ? " [Yes]" : "") +
               (SceneObject::Find("No") ? " [No]" : "");
    }

    static void Tap(const std::string& button)
    {
        const Vector2 point = SceneObject::Find(button)->GetTransform().Position().XY();
        Engine::Input::FeedTouchDown(0, point);
        Engine::Input::FeedTouchUp(0, point);
        RunFrames(3);
    }

    /// Flips one byte of a file in the data folder's content store, in place, so that a package open on it sees it.
    /// `at` counts from the end when it is negative.
    void Damage(const std::string& name, int at) const
    {
        std::fstream file(TempPath("data/kiv2/" + name), std::ios::in | std::ios::out | std::ios::binary);
        file.seekg(at, at < 0 ? std::ios::end : std::ios::beg);
        const char byte = static_cast<char>(file.get() ^ 0xff);
        file.seekp(at, at < 0 ? std::ios::end : std::ios::beg);
        file.put(byte);
    }
    /// Flips the middle byte of one entry of an installed package.
    void DamageEntry(const std::string& name, const std::string& entry) const
    {
        const auto package = Tessar::PakPackage::LoadFromFile(TempPath("data/kiv2/" + name), CDK::key);
        const Tessar::PakFile& stored = *package->Files.Find(entry);
        Damage(name, static_cast<int>(package->StorageOffset + stored.Offset + stored.Size / 2));
    }
    std::string ReadFile(const std::string& path) const { return Engine::Files::ReadText(TempPath(path)).value(); }
    /// Damages `battle` in the installed base, whose reads then fail; answers the error that they give.
    std::string DamageBattle() const
    {
        DamageEntry("base", "battle");
        std::string failure = Read("base/battle");
        EXPECT_THAT(failure, testing::StartsWith("<error> base/battle is damaged in "));
        return failure;
    }
    /// Publishes revision 2 of the Lua package, with a script `later` that answers "later", and starts the app against
    /// it. Answers the published file.
    std::string StartOnNewerScripts()
    {
        Files newer = Content("downloaded");
        std::string& published = std::ranges::find(newer, "lua", &Files::value_type::first)->second;
        published = EncryptedPackage({{"init.lua", InitScript}, {"later.lua", "return 'later'"}});
        Publish(newer);
        LaunchAgainst("Cur=120\nRes=2");
        return published;
    }
    /// Packages that only the server has, for a script to ask for.
    static Files Extra()
    {
        return {{"extra", EncryptedPackage({{"note", "extra"}})}, {"lang/de", EncryptedPackage({{"note", "de"}})}};
    }
    /// The `battle` entry of the revision of base that the server has.
    static inline const std::string NewerBattle = std::string(5000, 'b');
    /// Publishes revision 2 of base, with `NewerBattle` and a note "downloaded", and `more` files that only the server
    /// has, and starts the app, which carries revision 1, against it. Answers the published file of base.
    std::string StartOnANewerBase(const Files& more = {})
    {
        Files newer = Content("downloaded");
        const std::string published = EncryptedPackage({{"battle", NewerBattle}, {"note", "downloaded"}});
        std::ranges::find(newer, "base", &Files::value_type::first)->second = published;
        newer.insert(newer.end(), more.begin(), more.end());
        Publish(newer);
        LaunchAgainst("Cur=120\nRes=2");
        return published;
    }
    /// Starts as StartOnANewerBase, with `Extra()` on the server, then damages base, whose fresh copy the server
    /// refuses from then on. Answers the error that the damaged entry gives.
    std::string StartWithARepairThatKeepsFailing()
    {
        StartOnANewerBase(Extra());
        EXPECT_TRUE(RunUntilStarted());
        server.Serve("/ob/android/2/base", "", 404);
        return DamageBattle();
    }
    /// What the mount layer reads for a name, "<none>" for nothing, or the error that the read gives.
    static std::string Read(const std::string& name)
    {
        try {
            const std::optional<Engine::PooledBytes> bytes = ResourceManager::instance->fs->Load(name);
            return bytes ? std::string(Engine::AsText(*bytes)) : "<none>";
        } catch (const Tessar::DataError& error) {
            return std::string("<error> ") + error.what();
        }
    }
    /// "mounted", "not mounted", or the error that the mount gives.
    static std::string Mount(const std::string& name)
    {
        try {
            return ResourceManager::instance->fs->MountPak(name) ? "mounted" : "not mounted";
        } catch (const Tessar::DataError& error) {
            return std::string("<error> ") + error.what();
        }
    }
    static std::string Note()
    {
        const std::optional<Engine::PooledBytes> note = ResourceManager::instance->fs->Load("base/note");
        return note ? std::string(Engine::AsText(*note)) : "<none>";
    }
    int Count(const std::string& text) const
    {
        return static_cast<int>(std::ranges::count_if(
            log, [&](const LogEntry& entry) { return entry.message.find(text) != std::string::npos; }));
    }
    int CountErrors(const std::string& text) const
    {
        return static_cast<int>(std::ranges::count_if(log, [&](const LogEntry& entry) {
            return entry.kind == Engine::LogKind::Error && entry.message.find(text) != std::string::npos;
        }));
    }
    void Restart()
    {
        const int boots = BootCount();
        Boot::ReBoot();
        ASSERT_TRUE(RunUntil([&] { return BootCount() > boots; }));
        ASSERT_TRUE(RunUntilStarted());
    }

    static constexpr const char* ListPath = "/ob/android/2/filelist.txt";
    Testing::WebServer server;
    Files packaged = Content("packaged");
    std::vector<std::string> opened;
};

TEST_F(UpdateTest, WithNothingNewOnlyTheVersionIsAskedFor)
{
    Engine::Time::SetCalendar(1700000000000);
    LaunchAgainst("Min=100\nRec=125\nCur=130\nRes=1");
    ASSERT_TRUE(RunUntilStarted());
    ASSERT_THAT(server.Requests(), SizeIs(1));
    EXPECT_EQ(server.Requests()[0].target, "/ob/android/version.txt?vc=120&res=1&t=1700000000");
    EXPECT_EQ(Eval<std::string>("marker .. AppConst.pkgVersion .. AppConst.curVersion .. AppConst.resVersion"),
              "packaged1201301");
    EXPECT_FALSE(UpdateManager::instance);
    EXPECT_EQ(SceneObject::Find("AssetsUpdate")->GetTransform().Parent()->Name(), "L0");
    EXPECT_FALSE(SceneObject::Find("Hint"));
    EXPECT_THAT(TakeLog(Engine::LogKind::Error), IsEmpty());
}

TEST_F(UpdateTest, NewContentIsDownloadedWithProgressAndItsScriptsRun)
{
    const Files newer = Content("downloaded");
    Publish(newer);
    server.Serve("/ob/android/2/lua", "busy", 503);
    LaunchAgainst("Cur=120\nRes=2");
    ASSERT_TRUE(RunUntil([] { return Label("Hint").starts_with("UpdateProgress"); }));
    EXPECT_EQ(Label("Hint") + Label("Version"), "UpdateProgress：0.00M/0.00Mv");

    Publish(newer);
    ASSERT_TRUE(RunUntilStarted());
    EXPECT_EQ(Eval<std::string>("marker"), "downloaded");
    EXPECT_THAT(GameLog(),
                ContainsRegex("available. 1 -> 2.*download finish 2.*sync dlc 1 begin.*sync dlc 1 end.*update end"));
}

TEST_F(UpdateTest, DamagedContentIsSyncedAgainByTheStartOrThePlayThatFindsIt)
{
    const Files newer = Content("downloaded");
    Publish(newer);
    LaunchAgainst("Cur=120\nRes=2");
    ASSERT_TRUE(RunUntilStarted());
    const auto isWhole = [&](const std::string& name) {
        return Engine::Files::ReadText(TempPath("data/kiv2/" + name)) ==
               std::ranges::find(newer, name, &Files::value_type::first)->second;
    };

    // At start-up: an entry of the scripts, and the index of a package.
    Damage("lua", -1);
    Damage("base", 10);
    server.TakePaths();
    Restart();
    EXPECT_EQ(Eval<std::string>("marker"), "downloaded");
    EXPECT_TRUE(isWhole("lua") && isWhole("base"));
    EXPECT_THAT(server.TakePaths(), testing::IsSupersetOf({"/ob/android/2/lua", "/ob/android/2/base"}));
    EXPECT_THAT(GameLog(), AllOf(ContainsRegex("the installed file [^\n]*/kiv2/lua is damaged: its entry init.lua: "),
                                 ContainsRegex("the installed file [^\n]*/kiv2/base is damaged: its index: ")));

    // In play: the read fails, and the sync that it starts repairs the file in the same run.
    Damage("base", -1);
    EXPECT_THROW(ResourceManager::instance->fs->Load("base/note"), Tessar::DataError);
    EXPECT_FALSE(DLCManager::instance->IsDLCAvailable("base"));
    EXPECT_TRUE(RunUntil([&] { return isWhole("base") && DLCManager::instance->IsDLCAvailable("base"); }));
    TakeLog(Engine::LogKind::Error);
    TakeLog(Engine::LogKind::Exception);
}

TEST_F(UpdateTest, TheFreshCopyOfADamagedPackageIsMountedAndKept)
{
    const Files newer = Content("downloaded", true);
    Publish(newer);
    LaunchAgainst("Cur=120\nRes=2", "EncryptRes=1");
    ASSERT_TRUE(RunUntilStarted());
    const std::string whole = std::ranges::find(newer, "base", &Files::value_type::first)->second;
    const auto isWholeAndMounted = [&] {
        return Engine::Files::ReadText(TempPath("data/kiv2/base")) == whole &&
               DLCManager::instance->IsDLCAvailable("base") && Note() == "downloaded";
    };

    // Found by the scripts as they start: synced once, and the scripts read the fresh copy.
    Damage("base", -1);
    server.TakePaths();
    log.clear();
    Restart();
    EXPECT_TRUE(isWholeAndMounted());
    EXPECT_EQ(std::ranges::count(server.TakePaths(), "/ob/android/2/base"), 1);
    EXPECT_EQ(Count("<DLCManager> base will be synced again"), 1);

    // Found in play: a later sync brings the file back, and reads go to it.
    Damage("base", -1);
    EXPECT_THROW(Note(), Tessar::DataError);
    EXPECT_FALSE(DLCManager::instance->IsDLCAvailable("base"));
    const auto saved = New<FileList>();
    ASSERT_TRUE(saved->LoadFromFile(TempPath("data/kiv2/state.txt")));
    EXPECT_EQ(saved->Find("base")->State, FileTrack::STATE_NONE);
    DLCManager::instance->Sync();
    ASSERT_TRUE(RunUntil([] { return !DLCManager::instance->running; }));
    EXPECT_TRUE(isWholeAndMounted());

    // Each read of a file that is wanted already fails, and names it, without another report or repair.
    Damage("assetbundle", -1);
    log.clear();
    std::vector<int> named;
    std::vector<std::string> reads;
    for (int read = 0; read < 3; ++read) {
        reads.push_back(Read("assetbundle"));
        named.push_back(Count("the installed file "));
    }
    EXPECT_THAT(reads, ElementsAre(testing::StartsWith("<error> "),
                                   "<error> assetbundle is being repaired: it reads again once the fresh file is "
                                   "installed",
                                   reads[1]));
    EXPECT_TRUE(named[0] > 0 && named[2] == named[0]);
    EXPECT_EQ(Count("<DLCManager> assetbundle is being repaired"), 1);
    EXPECT_EQ(Count("<DLCManager> assetbundle will be synced again"), 1);
    // The sync that the first read started brings it back.
    EXPECT_TRUE(RunUntil([] { return !DLCManager::instance->running; }));
    EXPECT_TRUE(DLCManager::instance->IsDLCAvailable("assetbundle"));
    TakeLog(Engine::LogKind::Error);
    TakeLog(Engine::LogKind::Exception);
}

TEST_F(UpdateTest, DamageFoundInPlayIsRepairedInPlay)
{
    // The app carries revision 1 of base, so only the server has a whole copy of what the update installs.
    const std::string published = StartOnANewerBase();
    const std::string& battle = NewerBattle;
    ASSERT_TRUE(RunUntilStarted());

    DamageEntry("base", "battle");
    server.TakePaths();
    server.Fail("/2/base", Testing::WebServer::Fault::HttpError, 2);
    log.clear();
    const std::string failure = Read("base/battle");
    EXPECT_THAT(failure, ContainsRegex("^<error> base/battle is damaged in [^ ]*/data/kiv2/base: "));
    EXPECT_EQ(Read("base/note"), "downloaded");
    const int reported = Count("/data/kiv2/base is damaged: its entry battle: ");
    EXPECT_GT(reported, 0);

    // Until the repair arrives, each read fails alike, with no new report and no second repair.
    int frames = 0;
    std::set<std::string> reads;
    const bool repaired = RunUntil([&] {
        ++frames;
        return *reads.insert(Read("base/battle")).first == battle;
    });
    ASSERT_TRUE(repaired) << *reads.begin();
    EXPECT_THAT(reads, ElementsAre(failure, battle));
    EXPECT_GT(frames, 60);
    EXPECT_EQ(Read("base/note"), "downloaded");
    EXPECT_EQ(Count("/data/kiv2/base is damaged: "), reported);
    EXPECT_EQ(Count("<DLCManager> base will be synced again"), 1);
    EXPECT_FALSE(Logged("Attempt Load null pak"));
    EXPECT_EQ(ReadFile("data/kiv2/base"), published);
    EXPECT_EQ(std::ranges::count(server.TakePaths(), "/ob/android/2/base"), 3);
    EXPECT_TRUE(DLCManager::instance->IsDLCAvailable("base"));
    EXPECT_FALSE(Logged("<Boot> init step end"));
    TakeLog(Engine::LogKind::Error);
}

TEST_F(UpdateTest, AScriptFoundDamagedInPlayIsReadFromTheRepairedPackage)
{
    const std::string published = StartOnNewerScripts();
    ASSERT_TRUE(RunUntilStarted());

    DamageEntry("lua", "later.lua");
    const char* const require =
        "(function() local ok, value = pcall(require, 'later') return ok and value or '' end)()";
    EXPECT_EQ(Eval<std::string>(require), "");
    EXPECT_TRUE(RunUntil([&] { return Eval<std::string>(require) == "later"; }));
    EXPECT_EQ(ReadFile("data/kiv2/lua"), published);
    TakeLog(Engine::LogKind::Error);
    TakeLog(Engine::LogKind::Exception);
}

TEST_F(UpdateTest, ADamagedScriptFailsAlikeUntilItsRepairArrivesAndThenReadsAtOnce)
{
    const std::string published = StartOnNewerScripts();
    ASSERT_TRUE(RunUntilStarted());

    DamageEntry("lua", "later.lua");
    server.Fail("/2/lua", Testing::WebServer::Fault::HttpError, 2);
    log.clear();
    const char* const require =
        "(function() local ok, value = pcall(require, 'later') return ok and value or tostring(value) end)()";
    const std::string failure = Eval<std::string>(require);
    EXPECT_THAT(failure, testing::HasSubstr("The script later.lua is damaged in the Lua package: "));
    const int reported = Count("/kiv2/lua is damaged: ");
    EXPECT_GT(reported, 0);

    // Read at every frame: until the fresh file is installed each read fails alike, and the first read after reads it.
    std::set<std::string> failures;
    std::string firstRead;
    ASSERT_TRUE(RunUntil([&] {
        const bool installed = DLCManager::instance->IsDLCAvailable("lua");
        const std::string read = Eval<std::string>(require);
        if (installed)
            firstRead = read;
        else
            failures.insert(read);
        return installed;
    }));
    EXPECT_EQ(firstRead, "later");
    EXPECT_THAT(failures, ElementsAre(failure));
    EXPECT_EQ(Count("/kiv2/lua is damaged: "), reported);
    EXPECT_FALSE(Logged("lua is damaged in a copy that is no longer installed"));
    EXPECT_EQ(Count("<DLCManager> lua will be synced again"), 1);
    EXPECT_EQ(ReadFile("data/kiv2/lua"), published);
    TakeLog(Engine::LogKind::Error);
    TakeLog(Engine::LogKind::Exception);
}

TEST_F(UpdateTest, MountingAPackageWhoseRepairIsOnItsWayKeepsWhatIsInstalled)
{
    // The app carries revision 1 of base, an older one than the update installed.
    const std::string published = StartOnANewerBase();
    const std::string& battle = NewerBattle;
    ASSERT_TRUE(RunUntilStarted());

    DamageEntry("base", "battle");
    server.Fail("/2/base", Testing::WebServer::Fault::HttpError, 2);
    const std::string failure = Read("base/battle");
    ASSERT_THAT(failure, testing::StartsWith("<error> base/battle is damaged in "));

    // A script mounts the package at every frame while the repair is on its way: the app's copy never takes the
    // mount, and the fresh file does once it is installed.
    std::set<std::string> notes;
    std::set<std::string> reads;
    RunUntil([&] {
        RunLua("ResourceManager.instance:Mount('base')");
        notes.insert(Read("base/note"));
        return *reads.insert(Read("base/battle")).first == battle;
    });
    EXPECT_THAT(reads, ElementsAre(failure, battle));
    EXPECT_THAT(notes, ElementsAre("downloaded"));
    EXPECT_EQ(ReadFile("data/kiv2/base"), published);
    RunLua("ResourceManager.instance:Mount('base')");
    EXPECT_EQ(Read("base/battle"), battle);
    TakeLog(Engine::LogKind::Error);
}

/// Whether the app carries the package, in an older revision than the update installed.
class RepairedWhileMountedAgainTest : public UpdateTest, public testing::WithParamInterface<bool> {};

INSTANTIATE_TEST_SUITE_P(Update, RepairedWhileMountedAgainTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "Carried" : "NotCarried"; });

TEST_P(RepairedWhileMountedAgainTest, APackageMountedAgainWhileItIsRepairedReadsTheFreshFileOnceItIsInstalled)
{
    const std::string published = StartOnANewerBase();
    const std::string& battle = NewerBattle;
    ASSERT_TRUE(RunUntilStarted());
    if (!GetParam())
        std::filesystem::remove(TempPath("package/kiv2/base"));

    DamageEntry("base", "battle");
    server.Fail("/2/base", Testing::WebServer::Fault::HttpError, 2);
    log.clear();
    ASSERT_THAT(Read("base/battle"), testing::StartsWith("<error> base/battle is damaged in "));

    // A script mounts the package afresh at every frame: until the repair is installed nothing older takes the
    // mount or the store's path, and then the fresh file does, in the same run.
    std::set<std::string> notes;
    std::set<std::string> stored;
    std::set<bool> answers;
    ASSERT_TRUE(RunUntil([&] {
        RunLua("ResourceManager.instance:Unmount('base') ResourceManager.instance:Mount('base')");
        if (!DLCManager::instance->IsDLCAvailable("base"))
            answers.insert(ResourceManager::instance->fs->MountPak("base"));
        notes.insert(Read("base/note"));
        stored.insert(Engine::Files::ReadText(TempPath("data/kiv2/base")).value_or("<none>"));
        return Read("base/battle") == battle;
    }));
    // A mount meanwhile answers false, as for a missing file, and raises nothing.
    EXPECT_THAT(answers, testing::ElementsAre(false));
    EXPECT_THAT(notes, testing::IsSubsetOf(std::set<std::string>{"<none>", "downloaded"}));
    EXPECT_THAT(stored, testing::IsSubsetOf(std::set<std::string>{"<none>", published}));
    EXPECT_EQ(Read("base/note"), "downloaded");
    EXPECT_EQ(ReadFile("data/kiv2/base"), published);
    EXPECT_TRUE(DLCManager::instance->IsDLCAvailable("base"));
    // One line says why the mounts fail meanwhile; none says that there is no file.
    EXPECT_EQ(Count("<DLCManager> base is being repaired: it reads again once the fresh file is installed"), 1);
    EXPECT_EQ(std::ranges::count_if(
                  log, [](const LogEntry& entry) { return entry.message.ends_with("Attempt Load null pak base\n"); }),
              0);
    EXPECT_EQ(Count("/data/kiv2/base is damaged: "), Count("/data/kiv2/base is damaged: its entry battle: "));
    TakeLog(Engine::LogKind::Error);
    TakeLog(Engine::LogKind::Exception);
}

TEST_F(UpdateTest, DamageFoundInPlayOfflineIsRepairedOnceTheNetworkIsBack)
{
    const std::string published = StartOnANewerBase();
    const std::string& battle = NewerBattle;
    ASSERT_TRUE(RunUntilStarted());
    const std::string hooks = Eval<std::string>("hooks");

    DamageEntry("base", "battle");
    // Without a network no request gets an answer.
    server.Refuse(true);
    Engine::Device::Current().reachability = Engine::Reachability::None;
    log.clear();
    const std::string failure = Read("base/battle");
    ASSERT_THAT(failure, testing::StartsWith("<error> base/battle is damaged in "));
    const int reported = Count("/data/kiv2/base is damaged: ");

    // The download fails and is tried again, ever less often, while the game goes on and reads the package's other
    // entries.
    RunSeconds(20);
    const int tries = Count("Download Failed ");
    EXPECT_GE(tries, 3);
    EXPECT_LE(tries, 5);
    EXPECT_TRUE(DLCManager::instance->running);
    EXPECT_EQ(Read("base/battle"), failure);
    EXPECT_EQ(Read("base/note"), "downloaded");
    EXPECT_EQ(Label("Title"), "");
    EXPECT_EQ(Count("<DLCManager> base will be synced again"), 1);
    EXPECT_EQ(Count("/data/kiv2/base is damaged: "), reported);

    // Once the network is back, the next try comes within 2 s, however long the wait had grown.
    Engine::Device::Current().reachability = Engine::Reachability::LocalNetwork;
    server.Refuse(false);
    EXPECT_TRUE(RunUntil([&] { return Read("base/battle") == battle; }, 120));
    EXPECT_EQ(ReadFile("data/kiv2/base"), published);
    EXPECT_TRUE(DLCManager::instance->IsDLCAvailable("base"));
    // The same Lua state throughout: the game was never started again.
    EXPECT_EQ(Eval<std::string>("hooks"), hooks);
    TakeLog(Engine::LogKind::Error);
}

/// Whether the server's copy of base has a byte too many, or one byte changed: either way it never matches the list.
class NeverMatchingCopyTest : public UpdateTest, public testing::WithParamInterface<bool> {
protected:
    static std::string Spoilt(std::string file)
    {
        if (GetParam())
            file += 'x';
        else
            file[file.size() / 2] ^= 1;
        return file;
    }
    int Downloads() { return static_cast<int>(std::ranges::count(server.TakePaths(), "/ob/android/2/base")); }
    /// Starts, then damages base, which only the server's copy could mend.
    void DamageInPlay()
    {
        const std::string published = StartOnANewerBase();
        ASSERT_TRUE(RunUntilStarted());
        server.Serve("/ob/android/2/base", Spoilt(published));
        DamageEntry("base", "battle");
        server.TakePaths();
        ASSERT_THAT(Read("base/battle"), testing::StartsWith("<error> base/battle is damaged in "));
    }
};

INSTANTIATE_TEST_SUITE_P(Update, NeverMatchingCopyTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "WrongSize" : "WrongMd5"; });

TEST_P(NeverMatchingCopyTest, ARepairInPlayWaitsLongerAfterEachFailedDownload)
{
    ASSERT_NO_FATAL_FAILURE(DamageInPlay());

    // Each whole download costs the player's data: a few in the first 20 s of play, and few more in half an hour.
    RunSeconds(20);
    const int first = Downloads();
    EXPECT_GE(first, 3);
    EXPECT_LE(first, 5);
    RunSeconds(30 * 60 - 20);
    const int later = Downloads();
    EXPECT_GE(later, 4);
    EXPECT_LE(first + later, 15);
    EXPECT_TRUE(DLCManager::instance->running);
    EXPECT_FALSE(DLCManager::instance->IsDLCAvailable("base"));
    EXPECT_EQ(Read("base/note"), "downloaded");
    TakeLog(Engine::LogKind::Error);
}

TEST_P(NeverMatchingCopyTest, AMomentWithoutANetworkDoesNotCutTheWaitShort)
{
    ASSERT_NO_FATAL_FAILURE(DamageInPlay());

    // As a phone that changes networks: a copy that arrived whole but wrong would only arrive so again.
    for (int minute = 0; minute < 30; ++minute) {
        RunSeconds(59);
        Engine::Device::Current().reachability = Engine::Reachability::None;
        RunFrames(2);
        Engine::Device::Current().reachability = Engine::Reachability::LocalNetwork;
    }
    EXPECT_LE(Downloads(), 15);
    TakeLog(Engine::LogKind::Error);
}

TEST_P(NeverMatchingCopyTest, TheSyncThatTheStartWaitsForTriesAgainEverySecond)
{
    const std::string published = StartOnANewerBase();
    server.Serve("/ob/android/2/base", Spoilt(published));
    RunSeconds(20);
    EXPECT_GE(Downloads(), 15);
    EXPECT_TRUE(Label("Hint").starts_with("UpdateProgress"));
    EXPECT_FALSE(Logged("<Boot> resource load end"));
}

/// How the server fails a file in play, and whether that file is a repair or one that a script asked for.
struct FlappingCase {
    const char* name;
    std::optional<Testing::WebServer::Fault> fault; ///< None: no answer at all.
    bool repair;
};

void PrintTo(const FlappingCase& failing, std::ostream* out)
{
    *out << failing.name;
}

class FlappingNetworkTest : public UpdateTest, public testing::WithParamInterface<FlappingCase> {};

INSTANTIATE_TEST_SUITE_P(
    Update, FlappingNetworkTest,
    testing::Values(FlappingCase{"RepairCutHalfWay", Testing::WebServer::Fault::CutConnection, true},
                    FlappingCase{"RepairWithAnErrorStatus", Testing::WebServer::Fault::HttpError, true},
                    FlappingCase{"RepairUnanswered", std::nullopt, true},
                    FlappingCase{"RequestCutHalfWay", Testing::WebServer::Fault::CutConnection, false},
                    FlappingCase{"RequestUnanswered", std::nullopt, false}),
    [](const auto& info) { return info.param.name; });

TEST_P(FlappingNetworkTest, ANetworkThatComesAndGoesDoesNotCutTheWaitsShort)
{
    StartOnANewerBase(Extra());
    ASSERT_TRUE(RunUntilStarted());
    const FlappingCase& failing = GetParam();
    if (failing.fault)
        server.Fail(failing.repair ? "/2/base" : "/2/extra", *failing.fault, 1 << 20);
    else
        server.Refuse(true);
    log.clear();
    if (failing.repair)
        DamageBattle();
    else
        ASSERT_TRUE(Eval<bool>("DLCManager.instance:AddRequired('extra')"));

    // A download that reached the server and failed is the file's failure, however the network fares meanwhile; only
    // one that got no answer while the device was offline is tried again as the network comes back. So half an hour
    // of play with the network gone for 2 frames each minute costs a few downloads, and one more at most at each
    // return.
    for (int minute = 0; minute < 30; ++minute) {
        RunSeconds(59);
        Engine::Device::Current().reachability = Engine::Reachability::None;
        RunFrames(2);
        Engine::Device::Current().reachability = Engine::Reachability::LocalNetwork;
    }
    const int tries = Count("Download Failed ");
    EXPECT_TRUE(tries >= 4 && tries <= 45) << tries;
    EXPECT_TRUE(DLCManager::instance->running);
    EXPECT_FALSE(DLCManager::instance->IsDLCAvailable(failing.repair ? "base" : "extra"));

    // And once the server answers again, the file arrives.
    server.Fail("", Testing::WebServer::Fault::None, 0);
    server.Refuse(false);
    EXPECT_TRUE(
        RunUntil([&] { return DLCManager::instance->IsDLCAvailable(failing.repair ? "base" : "extra"); }, 6 * 60 * 60));
    TakeLog(Engine::LogKind::Error);
    TakeLog(Engine::LogKind::Exception);
}

TEST_F(UpdateTest, ARepairGoesAheadOfTheFilesThatScriptsAskedFor)
{
    StartOnANewerBase(Extra());
    ASSERT_TRUE(RunUntilStarted());
    server.TakePaths();

    // The first request is on its way when the damage is found, and the second, a language pack, which would go ahead
    // of any other file, waits for its turn.
    RunLua("DLCManager.instance:AddRequired('extra') DLCManager.instance:AddRequired('lang/de')");
    DamageBattle();
    ASSERT_TRUE(RunUntil([] { return !DLCManager::instance->running; }));
    EXPECT_THAT(server.TakePaths(), ElementsAre("/ob/android/2/extra", "/ob/android/2/base", "/ob/android/2/lang/de"));
    EXPECT_EQ(Read("base/battle"), NewerBattle);
    EXPECT_EQ(Read("lang/de/note"), "de");
    TakeLog(Engine::LogKind::Error);
}

TEST_F(UpdateTest, ARepairGoesAheadOfARequestedFileThatKeepsFailing)
{
    StartOnANewerBase(Extra());
    ASSERT_TRUE(RunUntilStarted());
    server.Serve("/ob/android/2/extra", "", 404);
    ASSERT_TRUE(Eval<bool>("DLCManager.instance:AddRequired('extra')"));
    RunSeconds(3);

    DamageBattle();
    EXPECT_TRUE(RunUntil([] { return Read("base/battle") == NewerBattle; }, 600));
    EXPECT_TRUE(DLCManager::instance->IsDLCAvailable("base"));

    // The request is still tried, as it was before.
    EXPECT_FALSE(DLCManager::instance->IsDLCAvailable("extra"));
    server.TakePaths();
    RunSeconds(60);
    EXPECT_THAT(server.TakePaths(), testing::Contains("/ob/android/2/extra"));
    EXPECT_TRUE(DLCManager::instance->running);
    TakeLog(Engine::LogKind::Error);
}

TEST_F(UpdateTest, ARequestedFileArrivesWhileARepairKeepsFailing)
{
    const std::string failure = StartWithARepairThatKeepsFailing();
    RunSeconds(3);

    ASSERT_TRUE(Eval<bool>("DLCManager.instance:AddRequired('extra')"));
    EXPECT_TRUE(RunUntil([] { return DLCManager::instance->IsDLCAvailable("extra"); }, 600));
    EXPECT_EQ(Read("extra/note"), "extra");

    // The repair is still tried, and the damaged entry fails alike meanwhile.
    server.TakePaths();
    RunSeconds(60);
    EXPECT_THAT(server.TakePaths(), testing::Contains("/ob/android/2/base"));
    EXPECT_EQ(Read("base/battle"), failure);
    EXPECT_TRUE(DLCManager::instance->running);
    TakeLog(Engine::LogKind::Error);
}

TEST_F(UpdateTest, AFileThatCannotBeInstalledInPlayYieldsItsTurnToARepair)
{
    StartWithARepairThatKeepsFailing();
    RunSeconds(0.5f);
    // As a list that offers extra no way to get it: its turn fails without a download, while the repair waits.
    DLCManager::instance->LocalRepo->Find("extra")->PatchList.clear();
    ASSERT_TRUE(Eval<bool>("DLCManager.instance:AddRequired('extra')"));
    RunSeconds(1);
    ASSERT_TRUE(Logged("offers no way to get extra"));

    server.Serve("/ob/android/2/base", EncryptedPackage({{"battle", NewerBattle}, {"note", "downloaded"}}));
    EXPECT_TRUE(RunUntil([] { return Read("base/battle") == NewerBattle; }, 60 * 30));
    EXPECT_TRUE(DLCManager::instance->running);
    EXPECT_FALSE(DLCManager::instance->downloadError);

    // A script that calls Sync at every frame hurries neither that file nor one that the server refuses.
    server.Serve("/ob/android/2/lang/de", "", 404);
    RunLua("DLCManager.instance:AddRequired('lang/de')");
    server.TakePaths();
    TakeLog(Engine::LogKind::Exception);
    for (int frame = 0; frame < 20 * 60; ++frame) {
        RunLua("DLCManager.instance:Sync()");
        RunFrames(1);
    }
    const auto requests = std::ranges::count(server.TakePaths(), "/ob/android/2/lang/de");
    EXPECT_TRUE(requests >= 3 && requests <= 5) << requests;
    EXPECT_THAT(TakeLog(Engine::LogKind::Exception), SizeIs(testing::Le(5)));
    TakeLog(Engine::LogKind::Error);
}

TEST_F(UpdateTest, APackageThatASyncReplacedWhileMountedIsHandledAlike)
{
    Publish(Content("downloaded"));
    LaunchAgainst("Cur=120\nRes=2");
    ASSERT_TRUE(RunUntilStarted());

    // The mount stays on the file that it opened, which is damaged before the sync puts a whole one in its place.
    DamageEntry("base", "note");
    DLCManager::instance->LocalFiles->Find("base")->State = FileTrack::STATE_NONE;
    DLCManager::instance->Sync();
    ASSERT_TRUE(RunUntil([] { return !DLCManager::instance->running; }));
    ASSERT_TRUE(DLCManager::instance->IsDLCAvailable("base"));
    server.TakePaths();
    log.clear();

    // The installed file is the repair, so it takes the mount at once, and nothing is fetched.
    EXPECT_THAT(Read("base/note"), ContainsRegex("^<error> base/note is damaged in "));
    EXPECT_EQ(Read("base/note"), "downloaded");
    EXPECT_TRUE(DLCManager::instance->IsDLCAvailable("base"));
    EXPECT_THAT(server.TakePaths(), IsEmpty());
    EXPECT_FALSE(Logged("will be synced again"));
}

TEST_F(UpdateTest, AnAppCopyThatMatchesItsListButDoesNotOpenEndsTheStartWithoutALoop)
{
    // Built with another key: its size and MD5 are what the app's list says, yet it opens as no package.
    const std::string foreign = EncryptedPackage({{"note", "packaged"}}, Engine::Bytes(32, 7));
    std::ranges::find(packaged, "base", &Files::value_type::first)->second = foreign;
    WriteFile("package/kiv2/filelist.txt", PackedList(1, packaged));
    WriteFile("package/kiv2/base", foreign);
    server.Serve("/ob/android/1/base", foreign);
    LaunchAgainst("Cur=120\nRes=1");
    EXPECT_EQ(AwaitDialog(), "Network Error / Network Error E016 [Yes]");
    RunSeconds(3);

    std::vector<std::string> naming;
    for (const std::string& line : TakeLog(Engine::LogKind::Error))
        if (line.find("kiv2/base") != std::string::npos)
            naming.push_back(line);
    EXPECT_THAT(naming, ElementsAre(ContainsRegex("/data/kiv2/base is damaged: its index: ")));
    EXPECT_LE(Count("base is taken from the app again"), 1);
    EXPECT_THAT(server.TakePaths(), Not(testing::Contains("/ob/android/1/base")));
    EXPECT_FALSE(Logged("<Boot> resource load end"));
    EXPECT_EQ(BootCount(), 1);

    // The player's restart finds the same file: the process knows already that nothing mends it, so it is neither
    // reported nor put back again, and the same dialog ends the start.
    log.clear();
    Tap("Yes");
    ASSERT_TRUE(RunUntil([this] { return BootCount() == 1; }));
    EXPECT_EQ(AwaitDialog(), "Network Error / Network Error E016 [Yes]");
    EXPECT_THAT(TakeLog(Engine::LogKind::Error), Not(testing::Contains(testing::HasSubstr("kiv2/base"))));
    EXPECT_TRUE(Logged("<DLCManager> base is still the damaged file that no copy can mend"));
    EXPECT_FALSE(Logged("base is taken from the app again"));
    EXPECT_FALSE(Logged("<Boot> resource load end"));
    TakeLog(Engine::LogKind::Exception);
}

TEST_F(UpdateTest, AFileBeyondRepairEndsTheStartOnceUnderTheLogOnlyView)
{
    std::filesystem::remove(TempPath("package/kiv2/update"));
    const std::string foreign = EncryptedPackage({{"note", "packaged"}}, Engine::Bytes(32, 7));
    std::ranges::find(packaged, "base", &Files::value_type::first)->second = foreign;
    WriteFile("package/kiv2/filelist.txt", PackedList(1, packaged));
    WriteFile("package/kiv2/base", foreign);
    server.Serve("/ob/android/1/base", foreign);
    LaunchAgainst("Cur=120\nRes=1");

    // Its dialog confirms itself, yet a restart would meet the same file again: the start ends at the dialog.
    ASSERT_TRUE(RunUntil([this] { return Logged("Show Confirm Network Error Network Error E016"); }));
    RunFrames(600);
    EXPECT_EQ(BootCount(), 1);
    EXPECT_EQ(Count("Show Confirm "), 1);
    EXPECT_THAT(TakeLog(Engine::LogKind::Error), ElementsAre(ContainsRegex("/data/kiv2/base is damaged: its index: ")));
    EXPECT_TRUE(Logged("<Update> a restart cannot mend the damaged content, so the start ends here"));
    EXPECT_FALSE(Logged("<Boot> resource load end"));

    // Nor is it fetched: every copy of it is this very file.
    EXPECT_THAT(server.TakePaths(), Not(testing::Contains("/ob/android/1/base")));
    TakeLog(Engine::LogKind::Exception);
}

/// The app carries an update screen that is beyond repair: its size and MD5 are what the app's list says, yet it is
/// no bundle. The server has revision `revision`, whose screen is mended or not.
struct BrokenScreenCase {
    const char* name;
    int revision;
    bool mended;
};

void PrintTo(const BrokenScreenCase& each, std::ostream* out)
{
    *out << each.name;
}

class BrokenUpdateScreenTest : public UpdateTest, public testing::WithParamInterface<BrokenScreenCase> {};

INSTANTIATE_TEST_SUITE_P(Update, BrokenUpdateScreenTest,
                         testing::Values(BrokenScreenCase{"MendedInRevision2", 2, true},
                                         BrokenScreenCase{"StillBrokenInRevision2", 2, false},
                                         BrokenScreenCase{"NothingNewer", 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(BrokenUpdateScreenTest, TheStartIsJudgedByWhatIsInstalledOnceItsSyncIsOver)
{
    const std::string broken = "no bundle";
    std::ranges::find(packaged, "update", &Files::value_type::first)->second = broken;
    WriteFile("package/kiv2/filelist.txt", PackedList(1, packaged));
    WriteFile("package/kiv2/update", broken);
    Files newer = Content("downloaded");
    if (!GetParam().mended)
        std::ranges::find(newer, "update", &Files::value_type::first)->second = broken;
    Publish(newer);
    LaunchAgainst(Engine::Strings::Format("Cur=120\nRes={0}", GetParam().revision));

    if (GetParam().mended) {
        // The sync has put a whole screen in its place, so nothing that the start reads is beyond repair.
        ASSERT_TRUE(RunUntilStarted());
        EXPECT_EQ(Eval<std::string>("marker"), "downloaded");
        EXPECT_FALSE(Eval<bool>("DLCManager.instance.downloadError"));
        EXPECT_FALSE(Logged("Show Confirm "));
        EXPECT_EQ(ReadFile("data/kiv2/update"), UpdateBundle());
        log.clear();
        Restart();
        EXPECT_TRUE(SceneObject::Find("AssetsUpdate"));
    } else {
        // The start can do without the screen: it goes on with the log-only view, as when there is none. Revision 2
        // lists the screen anew, so it was fetched again, and is still the same file.
        ASSERT_TRUE(RunUntilStarted());
        EXPECT_EQ(Eval<std::string>("marker"), GetParam().revision == 2 ? "downloaded" : "packaged");
        EXPECT_TRUE(Logged("UpdateViewInit"));
        EXPECT_FALSE(SceneObject::Find("AssetsUpdate"));
        EXPECT_FALSE(Logged("Show Confirm "));
        EXPECT_FALSE(Eval<bool>("DLCManager.instance.downloadError"));
        EXPECT_EQ(std::ranges::count(server.TakePaths(), "/ob/android/2/update"), GetParam().revision == 2 ? 1 : 0);
        RunSeconds(3);
        EXPECT_EQ(BootCount(), 1);
        EXPECT_FALSE(Logged("UpdateProgress"));

        // A restart goes on alike, and fetches nothing: the list has not changed.
        log.clear();
        Restart();
        EXPECT_TRUE(Logged("UpdateViewInit"));
        EXPECT_FALSE(Logged("Show Confirm "));
        EXPECT_THAT(server.TakePaths(), ElementsAre(testing::StartsWith("/ob/android/version.txt")));
    }
    TakeLog(Engine::LogKind::Error);
    TakeLog(Engine::LogKind::Exception);
}

/// Files that revision 2 publishes beyond repair: their sizes and MD5s are what the list says, yet they do not open.
/// `needed`: a start cannot do without one of them.
struct BeyondRepairCase {
    const char* name;
    std::vector<std::string> files;
    bool needed;
    const char* settings = "";
};

void PrintTo(const BeyondRepairCase& each, std::ostream* out)
{
    *out << each.name;
}

class BeyondRepairTest : public UpdateTest, public testing::WithParamInterface<BeyondRepairCase> {
protected:
    bool IsBeyondRepair(const std::string& name) const { return std::ranges::count(GetParam().files, name) > 0; }

    /// The content with the packages that only scripts ask for, and the files of the case beyond repair unless
    /// `mended`.
    Files Revision(bool mended) const
    {
        Files files = Content("downloaded");
        const Files extra = Extra();
        files.insert(files.end(), extra.begin(), extra.end());
        for (auto& [name, bytes] : files)
            if (!mended && IsBeyondRepair(name))
                bytes = name == "update" ? "no bundle" : EncryptedPackage({{"note", "foreign"}}, Engine::Bytes(32, 7));
        return files;
    }

    /// Runs the start until the scripts have started, or E016 has shown on either view. Answers whether it has.
    bool EndsAtE016()
    {
        const auto atE016 = [this] {
            return Label("Content") == "Network Error E016" || Logged("Show Confirm Network Error Network Error E016");
        };
        const auto started = [this] {
            return LuaManager::instance && LuaManager::instance->lua() &&
                   Eval<bool>("(hooks or ''):find('app_start') ~= nil");
        };
        EXPECT_TRUE(RunUntil([&] { return atE016() || started(); }));
        return atE016();
    }

    /// After a start that ended at E016: the dialog lasts, with no progress under it and no restart of its own.
    void ExpectTheStartToEndThere()
    {
        const int boots = BootCount(), reports = Count("UpdateProgress");
        const std::string hint = Label("Hint");
        RunSeconds(5);
        EXPECT_EQ(BootCount(), boots);
        EXPECT_EQ(Count("UpdateProgress"), reports);
        EXPECT_EQ(Label("Hint"), hint);
        EXPECT_FALSE(Logged("<Boot> resource load end"));
    }

    /// Restarts a start that has ended, as its dialog's button does or, on the log-only view, the player.
    void RestartAfter(bool endedAtE016)
    {
        log.clear();
        server.TakePaths();
        if (endedAtE016 && SceneObject::Find("Yes"))
            Tap("Yes");
        else
            Boot::ReBoot();
        RunFrames(2);
    }
};

INSTANTIATE_TEST_SUITE_P(
    Update, BeyondRepairTest,
    testing::Values(BeyondRepairCase{"ScriptOnlyPackage", {"extra"}, false},
                    BeyondRepairCase{"UpdateScreen", {"update"}, false},
                    BeyondRepairCase{"DefaultPackage", {"base"}, true}, BeyondRepairCase{"LuaPackage", {"lua"}, true},
                    BeyondRepairCase{"ResourceMap", {"resmap"}, true},
                    BeyondRepairCase{"LanguagePack", {"lang/de"}, true, "Lang=de"},
                    BeyondRepairCase{"UpdateScreenAndScriptOnlyPackage", {"update", "extra"}, false},
                    BeyondRepairCase{"UpdateScreenAndDefaultPackage", {"update", "base"}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(BeyondRepairTest, OnlyWhatTheStartNeedsEndsItAndAListThatChangesTheFileFetchesItAgain)
{
    const bool needed = GetParam().needed;
    Publish(Revision(false));
    LaunchAgainst("Cur=120\nRes=2", GetParam().settings);

    // The first start, which syncs the files, and play, where a script asks for the package that only it needs.
    bool ended = EndsAtE016();
    EXPECT_EQ(ended, needed);
    if (!ended) {
        RunLua("DLCManager.instance:AddRequired('extra')");
        ASSERT_TRUE(RunUntil([] { return DLCManager::instance->IsDLCAvailable("extra"); }));
        // The mount that its install made has found it beyond repair and said so: later ones find no file, unsaid.
        EXPECT_EQ(Mount("extra"), IsBeyondRepair("extra") ? "not mounted" : "mounted");
        EXPECT_EQ(CountErrors("kiv2/extra is damaged: "), IsBeyondRepair("extra") ? 1 : 0);
        EXPECT_EQ(Count("<DLCManager> extra is the file that the list describes"), IsBeyondRepair("extra") ? 1 : 0);
        EXPECT_FALSE(Label("Content") == "Network Error E016" || Logged("Show Confirm "));
        EXPECT_FALSE(DLCManager::instance->downloadError);
    } else {
        ExpectTheStartToEndThere();
    }

    // A restart: the process knows the files now.
    RestartAfter(ended);
    ended = EndsAtE016();
    EXPECT_EQ(ended, needed);
    EXPECT_EQ(Logged("UpdateViewInit"), IsBeyondRepair("update"));
    if (ended) {
        ExpectTheStartToEndThere();
    } else {
        EXPECT_FALSE(Logged("Show Confirm "));
        EXPECT_FALSE(Logged("<Boot> repairing damaged content"));
        EXPECT_FALSE(DLCManager::instance->downloadError);
        if (IsBeyondRepair("extra")) {
            EXPECT_EQ(Mount("extra"), "not mounted");
            EXPECT_EQ(Count("<DLCManager> extra is still the damaged file that no copy can mend"), 1);
        }
    }
    EXPECT_THAT(server.TakePaths(), ElementsAre(testing::StartsWith("/ob/android/version.txt")));

    // A list that lists them anew: they are fetched again, and the start that brings them reads them.
    Publish(Revision(true), nullptr, 3);
    server.Serve("/ob/android/version.txt", "Cur=120\nRes=3");
    RestartAfter(ended);
    ASSERT_FALSE(EndsAtE016());
    const std::vector<std::string> fetched = server.TakePaths();
    for (const std::string& name : GetParam().files)
        EXPECT_THAT(fetched, testing::Contains("/ob/android/3/" + name));
    EXPECT_EQ(Eval<std::string>("marker"), "downloaded");
    EXPECT_EQ(Note(), "downloaded");
    RunLua("DLCManager.instance:AddRequired('extra')");
    ASSERT_TRUE(RunUntil([] { return DLCManager::instance->IsDLCAvailable("extra"); }));
    EXPECT_EQ(Mount("extra"), "mounted");
    EXPECT_EQ(Read("extra/note"), "extra");
    EXPECT_FALSE(DLCManager::instance->downloadError);
    log.clear();
    Restart();
    EXPECT_TRUE(SceneObject::Find("AssetsUpdate"));
    EXPECT_FALSE(Logged("UpdateViewInit"));
    TakeLog(Engine::LogKind::Error);
    TakeLog(Engine::LogKind::Exception);
}

/// A package that revision 2 publishes with one entry damaged: it mounts, and only a read of that entry in play finds
/// it beyond repair.
struct DamagedEntryCase {
    const char* file;
    bool needed;
};

void PrintTo(const DamagedEntryCase& each, std::ostream* out)
{
    *out << each.file;
}

class BeyondRepairInPlayTest : public UpdateTest, public testing::WithParamInterface<DamagedEntryCase> {
protected:
    bool IsScripts() const { return std::string(GetParam().file) == "lua"; }
    std::string Entry() const { return IsScripts() ? "later.lua" : "battle"; }

    /// The package of the case, with its entry `Entry()` damaged after it was sealed unless `mended`.
    Files Revision(bool mended) const
    {
        const Files entries =
            IsScripts() ? Files{{"init.lua", InitScript + "marker = 'downloaded'"}, {Entry(), "return 'later'"}}
                        : Files{{"note", "downloaded"}, {Entry(), NewerBattle}};
        Files files = Content("downloaded");
        files.emplace_back("extra", EncryptedPackage({{"note", "downloaded"}, {"battle", NewerBattle}}));
        for (auto& [name, bytes] : files) {
            if (name != GetParam().file)
                continue;
            bytes = EncryptedPackage(entries);
            if (!mended)
                bytes[OffsetOfEntry(bytes, Entry())] ^= 0xff;
        }
        return files;
    }
    static std::size_t OffsetOfEntry(const std::string& package, const std::string& entry)
    {
        const auto loaded = Tessar::PakPackage::LoadFromMemory(Engine::AsBytes(package), CDK::key);
        const Tessar::PakFile& stored = *loaded->Files.Find(entry);
        return static_cast<std::size_t>(loaded->StorageOffset + stored.Offset + stored.Size / 2);
    }
    /// The read of the damaged entry: what it gives, or the error.
    std::string ReadEntry()
    {
        if (IsScripts())
            return Eval<std::string>(
                "(function() local ok, value = pcall(require, 'later') return ok and value or 'error' end)()");
        const std::string read = Read(std::string(GetParam().file) + "/" + Entry());
        return read == NewerBattle ? "whole" : read.starts_with("<error>") ? "error" : read;
    }
};

INSTANTIATE_TEST_SUITE_P(Update, BeyondRepairInPlayTest,
                         testing::Values(DamagedEntryCase{"extra", false}, DamagedEntryCase{"base", true},
                                         DamagedEntryCase{"lua", true}),
                         [](const auto& info) { return std::string(info.param.file); });

TEST_P(BeyondRepairInPlayTest, FoundInPlayItEndsTheNextStartOnlyIfThatNeedsIt)
{
    Publish(Revision(false));
    LaunchAgainst("Cur=120\nRes=2");
    ASSERT_TRUE(RunUntilStarted());
    RunLua("DLCManager.instance:AddRequired('extra')");
    ASSERT_TRUE(RunUntil([] { return DLCManager::instance->IsDLCAvailable("extra"); }));

    // Found in play: said, not fetched, and nothing for the player.
    server.TakePaths();
    EXPECT_EQ(ReadEntry(), "error");
    RunSeconds(3);
    EXPECT_EQ(ReadEntry(), "error");
    EXPECT_TRUE(Logged(std::string("<DLCManager> ") + GetParam().file + " is the file that the list describes"));
    EXPECT_THAT(server.TakePaths(), IsEmpty());
    EXPECT_FALSE(DLCManager::instance->downloadError);

    log.clear();
    Boot::ReBoot();
    RunFrames(2);
    if (GetParam().needed) {
        EXPECT_EQ(AwaitDialog(), "Network Error / Network Error E016 [Yes]");
    } else {
        ASSERT_TRUE(RunUntilStarted());
        EXPECT_FALSE(Logged("Show Confirm "));
        EXPECT_EQ(ReadEntry(), "error");
    }

    // A list that lists it anew: it is fetched, and reads.
    Publish(Revision(true), nullptr, 3);
    server.Serve("/ob/android/version.txt", "Cur=120\nRes=3");
    server.TakePaths();
    if (GetParam().needed)
        Tap("Yes");
    else
        Boot::ReBoot();
    RunFrames(2);
    ASSERT_TRUE(RunUntilStarted());
    EXPECT_THAT(server.TakePaths(), testing::Contains(std::string("/ob/android/3/") + GetParam().file));
    EXPECT_EQ(ReadEntry(), IsScripts() ? "later" : "whole");
    TakeLog(Engine::LogKind::Error);
    TakeLog(Engine::LogKind::Exception);
}

TEST_F(UpdateTest, ADialogThatEndsTheStartStopsTheProgressUnderIt)
{
    // The list offers base only as a patch that is no package, so the start's sync gives up, with E016.
    const std::string notAPatch = "no patch";
    Publish(Content("downloaded"), [&](FileList& list) {
        const Utils::Digest md5 = Utils::md5str(notAPatch);
        list.Find("base")->PatchList = {{"base", 1, 2, static_cast<int>(notAPatch.size()), {md5.begin(), md5.end()}}};
    });
    server.Serve("/ob/android/2/base_patch_1_2", notAPatch);
    LaunchAgainst("Cur=120\nRes=2");
    EXPECT_EQ(AwaitDialog(), "Network Error / Network Error E016 [Yes]");
    SceneObject::Find("Hint")->GetComponent<Engine::Text>()->SetText("");
    RunSeconds(3);
    EXPECT_EQ(Label("Hint"), "");
    EXPECT_EQ(Label("Content"), "Network Error E016");
    TakeLog(Engine::LogKind::Error);
    TakeLog(Engine::LogKind::Exception);
}

TEST_F(UpdateTest, UnderTheLogOnlyViewEachRestartAfterAFailedStartWaitsLonger)
{
    // The list offers base only as a patch from the app's revision, and that patch is no package: the sync gives up at
    // every start, and no restart mends that.
    std::filesystem::remove(TempPath("package/kiv2/update"));
    const std::string notAPatch = "no patch";
    Publish(Content("downloaded"), [&](FileList& list) {
        const Utils::Digest md5 = Utils::md5str(notAPatch);
        list.Find("base")->PatchList = {{"base", 1, 2, static_cast<int>(notAPatch.size()), {md5.begin(), md5.end()}}};
    });
    server.Serve("/ob/android/2/base_patch_1_2", notAPatch);
    LaunchAgainst("Cur=120\nRes=2");
    const auto versionRequests = [this] {
        return std::ranges::count_if(
            server.Requests(), [](const auto& request) { return request.target.starts_with("/ob/android/version"); });
    };

    // Its dialogs still confirm themselves, and the loop goes on, ever more slowly.
    RunSeconds(10);
    EXPECT_GE(BootCount(), 1);
    EXPECT_LE(BootCount(), 2);
    EXPECT_LE(versionRequests(), 2);
    EXPECT_TRUE(Logged("offers no way to get base"));
    EXPECT_EQ(Count("Show Confirm Network Error Network Error E016"), BootCount());
    // Nor does it log the progress of a sync that is over while it waits.
    EXPECT_LE(Count("UpdateProgress"), BootCount());
    RunSeconds(60);
    EXPECT_GE(BootCount(), 3);

    // A start that gets through (with an app that the server does not know yet) ends the run: the next failed start
    // waits the shortest back-off again.
    server.Serve("/ob/android/version.txt", "Cur=119");
    ASSERT_TRUE(RunUntil([this] { return Logged("<Boot> resource load end"); }, 60 * 60 * 5));
    server.Serve("/ob/android/version.txt", "");
    log.clear();
    Boot::ReBoot();
    RunSeconds(6);
    EXPECT_TRUE(Logged("Show Confirm Error Network Error E013"));
    EXPECT_EQ(BootCount(), 2);
    TakeLog(Engine::LogKind::Error);
    TakeLog(Engine::LogKind::Exception);
}

/// A version text that sends the app to the store, and the settings that give it the store's address.
struct StoreCase {
    const char* name;
    const char* version;
    const char* settings;
};

void PrintTo(const StoreCase& each, std::ostream* out)
{
    *out << each.name;
}

class StoreUnderTheLogOnlyViewTest : public UpdateTest, public testing::WithParamInterface<StoreCase> {};

INSTANTIATE_TEST_SUITE_P(
    Update, StoreUnderTheLogOnlyViewTest,
    testing::Values(StoreCase{"Mandatory", "Min=121\nCur=130", "ShopURL=https://shop.example/app"},
                    StoreCase{"Optional", "Min=120\nRec=121\nCur=130\nRes=1\nShopURL=https://shop.example/new", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(StoreUnderTheLogOnlyViewTest, TheRestartThatTheStoreDialogLeadsToWaitsLonger)
{
    // The view confirms the dialog itself, so nobody decides: it goes to the store and starts again, ever more slowly.
    std::filesystem::remove(TempPath("package/kiv2/update"));
    LaunchAgainst(GetParam().version, GetParam().settings);
    RunSeconds(10);
    EXPECT_GE(BootCount(), 1);
    EXPECT_LE(BootCount(), 2);
    EXPECT_THAT(opened, SizeIs(BootCount()));
    RunSeconds(60);
    EXPECT_GE(BootCount(), 3);
    EXPECT_THAT(opened, SizeIs(BootCount()));
    TakeLog(Engine::LogKind::Error);
}

TEST_F(UpdateTest, APackageBeyondRepairIsJudgedOnceAndAnsweredFromWhatIsKnown)
{
    // Published so: its size and MD5 are what the list says, yet it was sealed with another key.
    Files newer = Content("downloaded");
    newer.emplace_back("extra", EncryptedPackage({{"note", "extra"}}, Engine::Bytes(32, 7)));
    Publish(newer);
    LaunchAgainst("Cur=120\nRes=2");
    ASSERT_TRUE(RunUntilStarted());
    RunLua("DLCManager.instance:AddRequired('extra')");
    ASSERT_TRUE(RunUntil([] { return DLCManager::instance->IsDLCAvailable("extra"); }));
    const int repairs = DLCManager::instance->repairs;

    // The mount that its install made found it beyond repair. A script mounts it at every frame: each finds no file
    // for now, unsaid.
    std::vector<std::string> answers;
    std::vector<std::size_t> said;
    for (int frame = 0; frame < 60; ++frame) {
        RunLua("ResourceManager.instance:Mount('extra')");
        answers.push_back(Mount("extra"));
        said.push_back(log.size());
        RunFrames(1);
    }
    EXPECT_EQ(answers.back(), "not mounted");
    EXPECT_EQ(std::set(answers.begin(), answers.end()).size(), 1U);
    EXPECT_EQ(said.back(), said.front());
    EXPECT_EQ(Read("extra"), "<error> extra is the damaged file that no copy can mend");
    EXPECT_LE(Count("<DLCManager> extra is still the damaged file that no copy can mend"), 1);
    // No start needs it, so none is judged by it.
    EXPECT_EQ(DLCManager::instance->repairs, repairs);
    EXPECT_FALSE(DLCManager::instance->downloadError);
    EXPECT_THAT(server.TakePaths(), testing::Contains("/ob/android/2/extra").Times(1));
    TakeLog(Engine::LogKind::Error);
}

TEST_F(UpdateTest, TheStartRepairsWhatItsMountsFoundDamagedBeforeTheScriptsReadIt)
{
    // The scripts read the package base as they start.
    const Files newer = Content("downloaded", true);
    Publish(newer);
    LaunchAgainst("Cur=120\nRes=2", "EncryptRes=1");
    ASSERT_TRUE(RunUntilStarted());
    Damage("base", 10);
    log.clear();
    Restart();
    EXPECT_TRUE(Logged("<Boot> repairing damaged content"));
    EXPECT_FALSE(Logged("Attempt Load null pak"));
    EXPECT_FALSE(Logged("load ab file failed"));
    EXPECT_EQ(Count("<Boot> resource load begin"), 1);
    EXPECT_EQ(Note(), "downloaded");
    EXPECT_EQ(ReadFile("data/kiv2/base"), std::ranges::find(newer, "base", &Files::value_type::first)->second);
    TakeLog(Engine::LogKind::Error);
    TakeLog(Engine::LogKind::Exception);
}

TEST_F(UpdateTest, TheRepairAtStartShowsItsProgressAndWaitsOutBeingOffline)
{
    const Files newer = Content("downloaded");
    Publish(newer);
    LaunchAgainst("Cur=120\nRes=2");
    ASSERT_TRUE(RunUntilStarted());

    // The index is read at the mount, so start-up finds the damage and syncs the file before the scripts start.
    Damage("base", 10);
    server.Serve("/ob/android/2/base", "busy", 503);
    Engine::Device::Current().reachability = Engine::Reachability::None;
    log.clear();
    Boot::ReBoot();
    ASSERT_TRUE(RunUntil(
        [this] { return Label("Hint").starts_with("UpdateProgress") && Logged("<Download> network unreachable"); }));
    EXPECT_EQ(Label("Hint") + Label("Version"), "UpdateProgress：0.00M/0.00Mv");
    EXPECT_THAT(GameLog(), ContainsRegex("repairing damaged content[^\n]*\n.*<Update> sync dlc 2 begin"));

    Engine::Device::Current().reachability = Engine::Reachability::LocalNetwork;
    Publish(newer);
    ASSERT_TRUE(RunUntilStarted());
    EXPECT_EQ(ReadFile("data/kiv2/base"), std::ranges::find(newer, "base", &Files::value_type::first)->second);
    EXPECT_THAT(GameLog(), ContainsRegex("sync dlc 2 begin.*sync dlc 2 end.*resource load end"));
    TakeLog(Engine::LogKind::Error);
    TakeLog(Engine::LogKind::Exception);
}

TEST_F(UpdateTest, DamageFoundInPlayInWhatTheAppCarriesHealsWithTheAppsListAlone)
{
    LaunchAgainst("Cur=120\nRes=1");
    ASSERT_TRUE(RunUntilStarted());
    const std::string whole = ReadFile("package/kiv2/base");

    // The store's copy: the app's own takes its place at once.
    Damage("base", -1);
    EXPECT_THROW(Note(), Tessar::DataError);
    EXPECT_EQ(Note(), "packaged");
    EXPECT_EQ(ReadFile("data/kiv2/base"), whole);
    EXPECT_TRUE(Logged("<DLCManager> base is taken from the app again"));
    EXPECT_THAT(GameLog(), ContainsRegex("the installed file [^\n]*/data/kiv2/base is damaged: its entry note: "));

    // The app's own copy, which the store's was copied from: only the server has the file.
    Damage("base", -1);
    WriteFile("package/kiv2/base", ReadFile("data/kiv2/base"));
    server.Serve("/ob/android/1/base", whole);
    EXPECT_THROW(Note(), Tessar::DataError);
    // No line blames the app's copy, which was not read; the sync that the damage started brings the server's.
    EXPECT_THAT(GameLog(), Not(ContainsRegex("package/kiv2/base is damaged")));
    EXPECT_TRUE(RunUntil([&] {
        return Engine::Files::ReadText(TempPath("data/kiv2/base")) == whole &&
               DLCManager::instance->IsDLCAvailable("base");
    }));
    EXPECT_EQ(Note(), "packaged");
    EXPECT_THAT(server.TakePaths(), testing::Contains("/ob/android/1/base"));
    TakeLog(Engine::LogKind::Error);
    TakeLog(Engine::LogKind::Exception);
}

/// True: only the server has the installed file. False: the app carries it too.
class RepairSourceTest : public UpdateTest, public testing::WithParamInterface<bool> {};

INSTANTIATE_TEST_SUITE_P(ServerOrApp, RepairSourceTest, testing::Bool());

TEST_P(RepairSourceTest, ARepairHashesTheDamagedFileAndWhatReplacesItOnceEach)
{
    if (GetParam())
        StartOnANewerBase();
    else
        LaunchAgainst("Cur=120\nRes=1");
    ASSERT_TRUE(RunUntilStarted());
    const std::string whole = ReadFile("data/kiv2/base");
    const std::string note = Note();

    DamageEntry("base", "note");
    const std::int64_t hashedBefore = ContentStore::HashedBytes();
    EXPECT_THAT(Read("base/note"), testing::StartsWith("<error> "));
    ASSERT_TRUE(RunUntil([&] { return Read("base/note") == note && DLCManager::instance->IsDLCAvailable("base"); }));
    EXPECT_EQ(ReadFile("data/kiv2/base"), whole);
    // The damaged file, to judge whether any copy can mend it; and the app's copy, or the download, once.
    EXPECT_EQ(ContentStore::HashedBytes() - hashedBefore, 2 * std::ssize(whole));
    TakeLog(Engine::LogKind::Error);
    TakeLog(Engine::LogKind::Exception);
}

TEST_F(UpdateTest, ADamagedUpdateScreenIsSyncedAgainForTheNextStart)
{
    const Files newer = Content("downloaded");
    Publish(newer);
    LaunchAgainst("Cur=120\nRes=2");
    ASSERT_TRUE(RunUntilStarted());
    const std::string whole = std::ranges::find(newer, "update", &Files::value_type::first)->second;
    ASSERT_EQ(ReadFile("data/kiv2/update"), whole);

    // Read before the content manager has its state: the start that finds it shows the log only, and repairs the
    // file, from the app's copy while that is whole and else from the server.
    for (const bool appsCopyToo : {false, true}) {
        Damage("update", static_cast<int>(whole.size() / 2));
        if (appsCopyToo)
            WriteFile("package/kiv2/update", ReadFile("data/kiv2/update"));
        log.clear();
        server.TakePaths();
        Restart();
        EXPECT_TRUE(Logged("UpdateViewInit"));
        EXPECT_THAT(GameLog(), ContainsRegex("the installed file [^\n]*/data/kiv2/update is damaged: "));
        EXPECT_EQ(Logged("<DLCManager> update is taken from the app again"), !appsCopyToo);
        EXPECT_EQ(std::ranges::count(server.TakePaths(), "/ob/android/2/update"), appsCopyToo ? 1 : 0);
        EXPECT_EQ(ReadFile("data/kiv2/update"), whole);

        log.clear();
        Restart();
        EXPECT_FALSE(Logged("UpdateViewInit"));
        EXPECT_TRUE(SceneObject::Find("AssetsUpdate"));
    }
    TakeLog(Engine::LogKind::Error);
    TakeLog(Engine::LogKind::Exception);
}

TEST_F(UpdateTest, ADamagedCopyOfWhatTheAppCarriesIsReplacedByTheAppsOwn)
{
    LaunchAgainst("Cur=120\nRes=1");
    ASSERT_TRUE(RunUntilStarted());
    Damage("lua", -1);
    server.TakePaths();
    Restart();
    EXPECT_EQ(Eval<std::string>("marker"), "packaged");
    EXPECT_EQ(ReadFile("data/kiv2/lua"), ReadFile("package/kiv2/lua"));
    EXPECT_THAT(server.TakePaths(), ElementsAre(testing::StartsWith("/ob/android/version.txt")));
    EXPECT_TRUE(Logged("<DLCManager> lua is taken from the app again"));

    // When the app's own copy is damaged as well, the file comes from the server.
    const std::string whole = ReadFile("package/kiv2/lua");
    server.Serve("/ob/android/1/lua", whole);
    Damage("lua", -1);
    WriteFile("package/kiv2/lua", ReadFile("data/kiv2/lua"));
    Restart();
    EXPECT_EQ(Eval<std::string>("marker"), "packaged");
    EXPECT_EQ(ReadFile("data/kiv2/lua"), whole);
    EXPECT_TRUE(Logged("<DLCManager> lua will be synced again"));
    TakeLog(Engine::LogKind::Error);
    TakeLog(Engine::LogKind::Exception);
}

TEST_F(UpdateTest, AnAppNewerThanTheServersKeepsItsContent)
{
    Publish(Content("downloaded"));
    LaunchAgainst("Min=200\nCur=119\nRes=2");
    ASSERT_TRUE(RunUntilStarted());
    EXPECT_EQ(Eval<std::string>("marker"), "packaged");
}

TEST_F(UpdateTest, AnOutdatedAppIsSentToTheStoreAndRestarts)
{
    LaunchAgainst("Min=121\nCur=130", "ShopURL=https://shop.example/app");
    EXPECT_EQ(AwaitDialog(), "App outdate / Update is mandatory for starting the game. [Yes]");
    Tap("Yes");
    EXPECT_THAT(opened, ElementsAre("https://shop.example/app"));
    RunSeconds(0.9f);
    EXPECT_EQ(BootCount(), 1);
    RunSeconds(0.2f);
    EXPECT_EQ(BootCount(), 2);
}

TEST_F(UpdateTest, AnOptionalUpdateCanBeTakenOrDeclined)
{
    LaunchAgainst("Min=120\nRec=121\nCur=130\nRes=1\nShopURL=https://shop.example/new");
    EXPECT_EQ(AwaitDialog(), "New Version Available / New update is available, Download now? [Yes] [No]");
    Tap("Yes");
    EXPECT_THAT(opened, ElementsAre("https://shop.example/new"));
    AwaitDialog();
    Tap("No");
    EXPECT_TRUE(RunUntilStarted());
    EXPECT_EQ(BootCount(), 2);
}

TEST_F(UpdateTest, EachFailureHasItsDialogWhoseButtonRestarts)
{
    const std::string newRevision = "Cur=120\nRes=2";
    const Engine::Bytes notAList =
        Tessar::CryptoFS::CompressEncrypt(Engine::AsBytes("x"), CDK::key, Tessar::Nonce::Derived("", ""));
    const struct {
        std::string version;
        int listStatus;
        std::string list, dialog, logged;
    } cases[] = {
        {"", 200, "", "Error / Network Error E013", "<Update> empty version resp:"},
        {"Cur=120\nRes=two", 200, "", "Error / Network Error E013", "\"two\" is not a valid Res"},
        {"Min=121\nCur=130", 200, "", "App outdate / Update is mandatory for starting the game.", "App is outdated"},
        {newRevision, 500, "", "Error / Network Error E015", "<Update> failed to get filelist error: "},
        {newRevision, 200, "", "Error / Network Error E011", "<Update> E11 remote filelist empty"},
        {newRevision, 200, std::string(99, 'x'), "Error / Network Error E012",
         "<Update> E12 remote filelist parse fail"},
        {newRevision, 200, std::string(Engine::AsText(notAList)), "Error / Network Error E012", "<Update> E12"},
        {newRevision, 200, PackedList(2, {packaged[0]}), "Network Error / Network Error E017",
         "unable load new filelist 2"},
    };
    LaunchAgainst("");
    for (const auto& each : cases) {
        server.Serve("/ob/android/version.txt", each.version);
        server.Serve(ListPath, each.list, each.listStatus);
        EXPECT_EQ(AwaitDialog(), each.dialog + " [Yes]");
        EXPECT_TRUE(Logged(each.logged)) << each.logged;
        EXPECT_EQ(std::filesystem::exists(TempPath("data/kiv2/filelist.txt")), each.dialog.ends_with("E017"));
        log.clear();
        Tap("Yes");
        EXPECT_EQ(BootCount(), 1) << each.dialog;
    }
    server.Serve("/ob/android/version.txt", "Cur=120\nRes=1");
    EXPECT_TRUE(RunUntilStarted());
}

TEST_F(UpdateTest, ASyncThatGivesUpIsE016AndBeingOfflineIsLogged)
{
    Publish(Content("downloaded"));
    server.Serve("/ob/android/2/base", "busy", 503);
    Engine::Device::Current().reachability = Engine::Reachability::None;
    LaunchAgainst("Cur=120\nRes=2");
    ASSERT_TRUE(RunUntil([this] { return Logged("<Download> network unreachable"); }));

    DLCManager::instance->StopAllSequences();
    DLCManager::instance->running = false;
    DLCManager::instance->downloadError = true;
    EXPECT_EQ(AwaitDialog(), "Network Error / Network Error E016 [Yes]");
}

/// An app.txt that names one host and leaves out the other. Left out, the version host gives no text; the content
/// host is waited for until an SDK answers, which no SDK then does.
class UnansweredHostTest : public UpdateTest, public testing::WithParamInterface<const char*> {};

INSTANTIATE_TEST_SUITE_P(Update, UnansweredHostTest, testing::Values("VersionHost", "UpdateHost"),
                         [](const auto& info) { return std::string(info.param); });

TEST_P(UnansweredHostTest, AHostThatNothingCanGiveFailsTheCheckByName)
{
    const std::string missing = GetParam(), named = missing == "VersionHost" ? "UpdateHost" : "VersionHost";
    server.Serve("/ob/android/version.txt", "Cur=120\nRes=1");
    Launch("EncryptRes=0\n" + named + "=" + server.Url());
    EXPECT_EQ(AwaitDialog(), "Error / Network Error E013 [Yes]");
    EXPECT_TRUE(Logged("<Update> app.txt has no " + missing + ", and without the publisher's SDK"));
    EXPECT_THAT(server.Requests(), IsEmpty());

    WriteFile("data/app.txt", missing + "=" + server.Url());
    Tap("Yes");
    EXPECT_TRUE(RunUntilStarted());
}

TEST_F(UpdateTest, AVersionHostLeftOutIsTakenFromTheBackup)
{
    server.Serve("/ob/android/version.txt", "Cur=120\nRes=1");
    Launch("EncryptRes=0\nUpdateHost=" + server.Url() + "\nVersionHostBak=" + server.Url());
    EXPECT_TRUE(RunUntilStarted());
    EXPECT_TRUE(Logged("<Update> Cannot get version from：sdk/ob/android/version.txt?vc=120&res=1&t="));
    EXPECT_THAT(server.TakePaths(), ElementsAre("/ob/android/version.txt"));
}

/// In a network of its own that has only loopback: the server is there, but no route leads out.
class OfflineUpdateTest : protected Testing::IsolatedNetwork, public UpdateTest {};

TEST_F(OfflineUpdateTest, TheWatchFollowsTheMachineUntilATestSetsTheReachability)
{
    if (!IsIsolated())
        return Testing::SkipUnlessCi(Refusal());
    const Files newer = Content("downloaded");
    Publish(newer);
    server.Serve("/ob/android/2/base", "busy", 503);
    Engine::Device::Current().reachability.reset();
    LaunchAgainst("Cur=120\nRes=2");
    ASSERT_TRUE(RunUntil([this] { return Logged("<Download> network unreachable"); }));

    Engine::Device::Current().reachability = Engine::Reachability::LocalNetwork;
    log.clear();
    Publish(newer);
    ASSERT_TRUE(RunUntilStarted());
    EXPECT_EQ(Eval<std::string>("marker"), "downloaded");
    EXPECT_FALSE(Logged("<Download> network unreachable"));
}

TEST_F(UpdateTest, TheBackupHostIsTriedAndTheLogOnlyViewConfirmsItself)
{
    std::filesystem::remove(TempPath("package/kiv2/update"));
    LaunchAgainst("", "VersionHost=" + server.Url() + "/gone\nVersionHostBak=" + server.Url());
    ASSERT_TRUE(RunUntil([this] { return BootCount() == 2; }));
    EXPECT_THAT(
        GameLog(),
        ContainsRegex(
            "Cannot get version from：[^\n]*/gone/.*empty version resp:.*Show Confirm Error Network Error E013"));
    server.Serve("/ob/android/version.txt", "Cur=100");
    EXPECT_TRUE(RunUntilStarted());
}

TEST_F(UpdateTest, TheVersionRequestWaitsForTheSdksHost)
{
    LaunchAgainst("Cur=120\nRes=1", "VersionHost=sdk\nUpdateHost=sdk");
    RunSeconds(3);
    EXPECT_EQ(Label("Hint"), "check game version");
    EXPECT_EQ(Label("Title"), "");
    GameSDK::RecvFromSDK(R"({"cbType": 2, "succ": 1, "domainList": ")" + server.Url() + "\"}");
    EXPECT_TRUE(RunUntilStarted());
}

} // namespace
