#include "engine/core/Files.h"
#include "engine/core/Parallel.h"
#include "tests/support/App.h"
#include "tests/support/IsolatedNetwork.h"
#include "tests/support/PublishedGame.h"
#include "tests/support/SkipUnlessCi.h"

#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;
using Engine::Strings::Format;
using testing::EndsWith;
using testing::HasSubstr;

/// The real app, built at revision 1, against a server that has come to revision 3.
class Update : public Testing::PublishedGame {
public:
    struct Run {
        bool killed = false;
        std::string output;
        std::string log;
        std::string folder; ///< The data folder.
    };

    /// `variables` ("NAME=value") are set for the app.
    Run Play(const std::string& dataFolder, const std::vector<std::string>& variables = {}, int frames = 80) const
    {
        const std::string data = TempPath(dataFolder);
        const int status = Testing::App::Run(
            variables,
            Format("--package '{0}' --data '{1}' --headless --scene Game --frames {2} >'{1}.out' 2>'{1}.log'",
                   TempPath("package"), data, frames));
        const Run run{WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL,
                      Engine::Files::ReadText(data + ".out").value(), Engine::Files::ReadText(data + ".log").value(),
                      dataFolder};
        EXPECT_TRUE(run.killed || status == 0) << run.log;
        return run;
    }

    void PublishLaterRevisions() const
    {
        for (const int revision : {2, 3}) {
            WriteRevision(revision);
            Publish(revision);
        }
    }

    /// Plays a copy of the data folder `from`, named after it, the fault and `operation`, with the fault at that file
    /// operation of the content store; at none for 0.
    Run Disturb(const std::string& from, const std::string& fault, int operation, int frames = 80) const
    {
        const std::string folder = Format("{0}-{1}{2}", from, fault, operation);
        fs::copy(TempPath(from), TempPath(folder), fs::copy_options::recursive);
        return Play(folder,
                    {Format("LD_PRELOAD={0}", Testing::App::FileFaultsPath),
                     "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0",
                     Format("FAULT_FOLDER={0}/kiv2", TempPath(folder)), "FAULT=" + fault,
                     Format("FAULT_AT={0}", operation)},
                    frames);
    }
    static int OperationsIn(const Run& run)
    {
        return Engine::Strings::ParseInt(run.log.substr(run.log.rfind("operations: ") + 12)).value();
    }

    /// What a run that goes well prints, the revision that it leaves installed, and the frames that it may take.
    struct Outcome {
        std::string output;
        int revision;
        int frames;
    };

    /// Plays a copy of the data folder `from` once for each file operation, with that fault at that operation, and
    /// then plays each copy again undisturbed, which must end as `outcome` says.
    void ExpectRecoveryFrom(const std::string& fault, const std::string& from, const Outcome& outcome,
                            int fewestOperations)
    {
        const auto disturb = [&](int operation) { return Disturb(from, fault, operation, outcome.frames); };
        const int operations = OperationsIn(disturb(0));
        ASSERT_GT(operations, fewestOperations);

        std::vector<Run> disturbed(operations);
        std::vector<Run> next(operations);
        Engine::ParallelFor(operations, 1, [&](int i) {
            disturbed[i] = disturb(i + 1);
            next[i] = Play(disturbed[i].folder, {"ASAN_OPTIONS=detect_leaks=0"}, outcome.frames);
        });
        for (int i = 0; i < operations; ++i) {
            SCOPED_TRACE(Format("{0}: operation {1} of {2}", from, i + 1, operations));
            ASSERT_EQ(disturbed[i].killed, fault == "kill") << disturbed[i].log;
            ASSERT_EQ(next[i].output, outcome.output) << disturbed[i].log << next[i].log;
            ASSERT_TRUE(IsCurrent(outcome.revision, next[i].folder)) << disturbed[i].log << next[i].log;
        }
    }

    /// The update from revision 1 to 3 in the folder "data".
    void ExpectRecoveryFrom(const std::string& fault)
    {
        ExpectRecoveryFrom(fault, "data", {"scripts 3\nbase 3\n", 3, 80}, 50);
    }

    /// Revision 1 installed in "request", whose scripts ask for extra, and in "repair", where extra is installed too
    /// and then damaged in an entry, which the scripts find as they read it.
    void PrepareForPlay()
    {
        ASSERT_EQ(Play("request").output, "scripts 1\nbase 1\n");
        fs::create_directory(TempPath("request/want-extra"));
        fs::copy(TempPath("request"), TempPath("repair"), fs::copy_options::recursive);
        ASSERT_EQ(Play("repair").output, "scripts 1\nbase 1\nextra 1\n");
        DamageAnEntry(TempPath("repair/kiv2/extra"));
    }
    static inline const Outcome InPlay{"scripts 1\nbase 1\nextra 1\n", 1, 1200};
};

TEST_F(Update, AnOldAppFetchesOnlyPatchesAndRunsTheNewScripts)
{
    EXPECT_EQ(Play("data").output, "scripts 1\nbase 1\n");
    PublishLaterRevisions();
    server.TakePaths();

    const Run run = Play("data");
    EXPECT_EQ(run.output, "scripts 3\nbase 3\n") << run.log;
    EXPECT_TRUE(IsCurrent(3));
    // The manifest is no package, so it comes whole.
    EXPECT_THAT(server.TakePaths(),
                testing::ElementsAre(EndsWith("/version.txt"), EndsWith("/3/filelist.txt"), EndsWith("/3/assetbundle"),
                                     EndsWith("/3/base_patch_1_3"), EndsWith("/3/lua_patch_1_3"),
                                     EndsWith("/3/maps_patch_1_3"), EndsWith("/3/resmap_patch_1_3")));

    fs::create_directory(TempPath("data/want-extra"));
    EXPECT_EQ(Play("data").output, "scripts 3\nbase 3\nextra 3\n");
    EXPECT_TRUE(fs::exists(TempPath("data/kiv2/extra")) && IsCurrent(3));
}

/// The same, in a network of its own that has only loopback: the server is there, but no route leads out.
class OfflineUpdate : protected Testing::IsolatedNetwork, public Update {};

TEST_F(OfflineUpdate, TheWatchSaysTheNetworkIsUnreachableWhileTheDownloadsGoOn)
{
    if (!IsIsolated())
        return Testing::SkipUnlessCi(Refusal());
    PublishLaterRevisions();
    // Each failure costs a second, so the update outlasts the watch's first look, 2 s after it began.
    server.Fail("/3/base_patch", Testing::WebServer::Fault::HttpError, 3);
    const Run run = Play("data", {}, 600);
    EXPECT_THAT(run.log, HasSubstr("<Download> network unreachable"));
    EXPECT_EQ(run.output, "scripts 3\nbase 3\n") << run.log;
    EXPECT_TRUE(IsCurrent(3));
}

/// Follows the file operations that the fault library logs, and answers what a power cut at some point of them could
/// lose: a file renamed before its bytes were flushed, a rename whose folder was not flushed before the state was
/// saved or the run ended.
std::vector<std::string> WhatAPowerCutCouldLose(const std::string& log)
{
    constexpr std::string_view Tag = "file operation: ";
    std::set<std::string> unflushed;          ///< Files written since they were last flushed.
    std::map<std::string, std::string> moves; ///< Renames whose folder was not flushed since, by their folder.
    std::vector<std::string> losses;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with(Tag))
            continue;
        std::istringstream operation(line.substr(Tag.size()));
        std::string call, path, arrow, to;
        operation >> call >> path >> arrow >> to;
        if (call == "write") {
            unflushed.insert(path);
        } else if (call == "sync") {
            unflushed.erase(path);
            std::erase_if(moves, [&](const auto& move) { return move.first == path; });
        } else if (call == "rename") {
            if (unflushed.erase(path))
                losses.push_back("the bytes of " + to);
            if (to.ends_with("/state.txt"))
                for (const auto& [folder, moved] : std::exchange(moves, {}))
                    losses.push_back("the name " + moved + " when the state was saved");
            moves.emplace(fs::path(to).parent_path().string(), to);
        }
    }
    for (const auto& [folder, moved] : moves)
        losses.push_back("the name " + moved + " at the end");
    return losses;
}

TEST_F(Update, WhatIsInstalledIsOnDiskBeforeTheStateSaysSo)
{
    PublishLaterRevisions();
    const Run run =
        Play("data", {Format("LD_PRELOAD={0}", Testing::App::FileFaultsPath),
                      "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0",
                      Format("FAULT_FOLDER={0}/kiv2", TempPath("data")), "FAULT=none", "FAULT_AT=0", "FAULT_LOG=1"});
    ASSERT_EQ(run.output, "scripts 3\nbase 3\n") << run.log;
    // A full file downloaded, patched packages, copies from the app and the state.
    for (const char* renamed : {"cache/assetbundle -> ", "base_new -> ", ".tmp -> ", "state.txt.tmp -> "})
        EXPECT_THAT(run.log, HasSubstr(renamed));
    EXPECT_THAT(WhatAPowerCutCouldLose(run.log), testing::IsEmpty());
}

TEST_F(Update, AFileThatReachedTheStoreIsCurrentWhateverFailsOnceAfter)
{
    ASSERT_NO_FATAL_FAILURE(PrepareForPlay());
    for (const char* folder : {"request", "repair"}) {
        fs::copy(TempPath(folder), TempPath(folder + std::string("-raising")), fs::copy_options::recursive);
        fs::create_directory(TempPath(folder + std::string("-raising/raise-once")));
    }

    // In play, with a disk that fails one call once, or a handler that raises once, or both: the request, or the
    // repair, is fetched, installed and read in the same run.
    for (const char* folder : {"request", "repair", "request-raising", "repair-raising"}) {
        std::vector<Run> runs{Disturb(folder, "once", 0, InPlay.frames)};
        const int operations = OperationsIn(runs[0]);
        ASSERT_GT(operations, 5) << folder;
        runs.resize(operations + 1);
        Engine::ParallelFor(operations, 1, [&](int i) { runs[i + 1] = Disturb(folder, "once", i + 1, InPlay.frames); });
        for (int i = 0; i <= operations; ++i) {
            SCOPED_TRACE(Format("{0}: operation {1} of {2}", folder, i, operations));
            ASSERT_EQ(runs[i].output, InPlay.output) << runs[i].log;
            ASSERT_TRUE(IsCurrent(1, runs[i].folder)) << runs[i].log;
            ASSERT_TRUE(fs::exists(TempPath(runs[i].folder + "/kiv2/extra")));
            const auto logged = [&](const char* text) { return runs[i].log.find(text) != std::string::npos; };
            ASSERT_EQ(logged("<DLCManager> extra will be synced again"),
                      std::string_view(folder).starts_with("repair"));
            ASSERT_EQ(logged("a handler that fails once"), std::string_view(folder).ends_with("raising"));
        }
    }
}

TEST_F(Update, ARequestOrARepairInPlaySurvivesBeingKilledOrADiskThatFillsUpAtAnyFileOperation)
{
    ASSERT_NO_FATAL_FAILURE(PrepareForPlay());
    for (const char* folder : {"request", "repair"})
        for (const char* fault : {"kill", "full"})
            ExpectRecoveryFrom(fault, folder, InPlay, 5);
}

TEST_F(Update, SurvivesBeingKilledAtAnyFileOperation)
{
    Play("data");
    PublishLaterRevisions();
    ExpectRecoveryFrom("kill");
}

TEST_F(Update, SurvivesADiskThatFailsOnceAtAnyFileOperation)
{
    Play("data");
    PublishLaterRevisions();
    ExpectRecoveryFrom("once");
}

TEST_F(Update, SurvivesADiskThatFillsUpAtAnyWrite)
{
    // On a first start, so that the copies from the app fail too.
    PublishLaterRevisions();
    ExpectRecoveryFrom("full");
}

} // namespace
