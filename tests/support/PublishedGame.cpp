/*
 * Builds a small game in a temporary folder, publishes it to the folder of a local web server and
 * packs an app from it. WriteRevision changes the source, Publish turns it into a revision on the
 * server, and BuildApp makes the app that ships with one. IsCurrent then compares what an
 * installed game has stored with what the server offers.
 */
#include "tests/support/PublishedGame.h"

#include "content/crypto/CDK.h"
#include "content/io/FileStream.h"
#include "content/packages/PakPackage.h"
#include "content/publishing/Commands.h"

#include <fstream>

namespace Testing {
namespace {

using Engine::Strings::Format;

// Shows BaseLabel and quits, unless a file `want-extra` lies in the persistent folder. With that
// file it requires the package Extra and quits only after showing ExtraLabel. A file `raise-once`
// adds a download handler that mounts the package and then fails on its first call, so a test can
// see whether the game carries on. The printed lines tell the test which revision ran.
constexpr std::string_view Scripts = R"(
    local function Show(key)
        ResourceManager.instance:LoadPrefabAsyn(key, function(_, asset)
            print(asset.name)
            if key == "ExtraLabel" or not Utils.Exists(AppConst.persistPath .. "want-extra") then
                return Application.Quit()
            end
            local manager = DLCManager.instance
            manager.AllRequiredDownloaded = function() Show("ExtraLabel") end
            if Utils.Exists(AppConst.persistPath .. "raise-once") then
                local raised = false
                manager.DLCDownloadResult = function(name)
                    ResourceManager.instance:Mount(name)
                    if not raised then raised = true error("a handler that fails once") end
                end
            end
            manager:AddRequired("Extra")
            -- Installed already: it is read at once, and when that finds it damaged, once its repair is in.
            if manager:IsDLCAvailable("Extra") then Show("ExtraLabel") end
        end, "test")
    end
    function g_lua_prepare() return true end
    function g_app_start() print("scripts " .. revision) Show("BaseLabel") end
    for _, name in ipairs{"g_lua_init", "g_lua_start", "g_lua_destroy", "g_app_init"} do _G[name] = function() end end
)";

} // namespace

PublishedGame::PublishedGame()
{
    WriteFile("source/app.txt", Format("SDKMode=0\nDevFlags=2\nLang=en\nDefaultDLC=base,maps\nShippedDLC=base\n"
                                       "VersionHost={0}\nUpdateHost={0}\n",
                                       server.Url()));
    WriteFile("source/version.txt", "Pkg=100\n");
    WriteFile("source/scenes/Game.scene.json", R"({"objects": [
        {"name": "UIRoot", "children": [{"name": "UICamera", "components": [{"type": "Camera"}]}]},
        {"name": "Boot", "components": [{"type": "Boot"}]}]})");
    WriteFile("source/base/fixed/Unchanged.txt", "the same in every revision");
    // The order matters: the source must be written before it is published, and the app is built
    // with the server folder that publishing fills.
    WriteRevision(1);
    Publish(1);
    BuildApp(1);
}

void PublishedGame::WriteRevision(int revision) const
{
    // The scripts go in as an argument, not as part of the format, so their own braces stay as
    // they are. The line put before them sets the revision that g_app_start prints.
    WriteFile("source/lua/init.lua", Format("revision = {0}\n{1}", revision, Scripts));
    // The folder's name holds the revision and nothing is deleted, so after revision 2 both new1
    // and new2 exist, and each revision adds a file.
    WriteFile(Format("source/base/new{0}/New{0}.txt", revision), "new");
    // Each label's name carries its package and revision, such as "maps 2", so the printed name
    // shows which version was loaded. Doubled braces stand for single ones in the format.
    for (const auto& [package, key] : Files{{"base", "Base"}, {"maps", "Maps"}, {"extra", "Extra"}, {"lang/de", "De"}})
        WriteFile(Format("source/{0}/data/{1}Label.template.json", package, key),
                  Format(R"({{"name": "{0} {1}"}})", package, revision));
}

void PublishedGame::Publish(int revision) const
{
    Publishing::Publish(TempPath("source"), TempPath("server"), revision);
}

void PublishedGame::BuildApp(int revision) const
{
    Publishing::WriteApp(TempPath("source"), TempPath("package"), revision, TempPath("server"));
}

Ref<FileList> PublishedGame::ListOf(int revision) const
{
    const Ref<FileList> list = New<FileList>();
    list->LoadFromEncryptedStream(*Tessar::FileStream::Open(ServerPath(Format("{0}/filelist.txt", revision))),
                                  CDK::key);
    return list;
}

// Flips every bit of the byte in the middle of the first entry's stored data. With a storage
// offset of 1000, an entry offset of 200 and a size of 50, that is byte 1225. The file keeps its
// length, so only a check of the contents can notice.
void PublishedGame::DamageAnEntry(const std::string& path)
{
    const auto package = Tessar::PakPackage::LoadFromFile(path, CDK::key);
    const Tessar::PakFile& entry = package->Files.begin()->second;
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    const std::int64_t at = package->StorageOffset + entry.Offset + entry.Size / 2;
    file.seekg(at);
    const char byte = static_cast<char>(file.get() ^ 0xff);
    // Reading moved the position on by one, and a file stream needs a seek between reading and
    // writing.
    file.seekp(at);
    file.put(byte);
}

::testing::AssertionResult PublishedGame::IsCurrent(int revision, const std::string& dataFolder) const
{
    const std::string store = TempPath(dataFolder + "/kiv2/");
    const Ref<FileList> state = New<FileList>();
    // The package maps must be listed as well, so a state that holds only the shipped base does
    // not pass.
    if (!state->LoadFromFile(store + "state.txt") || state->Rev != revision || !state->Find("maps"))
        return ::testing::AssertionFailure() << "the state is\n" << state->ToString();

    const Ref<FileList> published = ListOf(revision);
    // Goes through the local tracks only, so a published package that was never installed, such as
    // extra, is no failure.
    for (const Ref<FileTrack>& local : state->Tracks()) {
        const Ref<FileTrack> wanted = published->Find(local->Name);
        if (!wanted || !local->EQ(*wanted) || local->State != FileTrack::STATE_SYNC)
            return ::testing::AssertionFailure() << local->Name << " is not current in\n" << state->ToString();
        // A package that was never updated has no copy in the store and is read from the app's own
        // folder instead. The store comes first, because a downloaded copy takes the place of the
        // shipped one.
        std::optional<Engine::Bytes> bytes = Engine::Files::Read(store + local->Name);
        if (!bytes)
            bytes = Engine::Files::Read(TempPath("package/kiv2/" + local->Name));
        if (bytes != Engine::Files::Read(ServerPath(wanted->FullFile().URLSuffix())))
            return ::testing::AssertionFailure() << local->Name << " differs from the server's file";
        // An update that has finished must leave no backup or half-written file beside the
        // package.
        for (const char* ending : {".bak", ".tmp", "_new", "_new.tmp"})
            if (Tessar::FileExists(store + local->Name + ending))
                return ::testing::AssertionFailure() << local->Name << ending << " was left behind";
    }
    return ::testing::AssertionSuccess();
}

} // namespace Testing
