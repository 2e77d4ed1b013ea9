#pragma once

#include "content/sync/FileList.h"
#include "engine/Engine.h"

#include <map>
#include <set>

class AbsDownloadHelper;

/// Keeps the content store in step with a reference list: the one shipped in the app, or a newer downloaded one.
/// While resources are not updatable it tracks nothing, and every file counts as available.
class DLCManager : public Engine::Component {
public:
    static void Describe(Engine::Type<DLCManager>& type);

    /// Loads the state, checks the installed files and reconciles them with the newer reference list.
    void Init();
    /// Reconciles with the list that the version check stored. False when that list cannot be used.
    bool ReloadLocalRepo();
    /// Starts downloading whatever is not current, unless that is under way. Then the files wanted since take their
    /// turn without waiting out a failed file's retry.
    void Sync();
    /// Asks for one more file and starts the sync. False when the reference list does not have it.
    bool AddRequired(const std::string& fn);
    bool IsDLCAvailable(const std::string& fn) const;
    bool NeedSync() const;
    int Rev() const { return LocalFiles ? LocalFiles->Rev : 0; }
    /// Bytes of the file being synced.
    float DownloadedSize() const;
    float currentDownloadFileProgress() const;
    /// The content packages that are present and current.
    std::vector<std::string> GetAllResourceDLC() const;
    /// The names that every install must hold.
    static std::vector<std::string> GetDefaultDLC();
    /// Synced like a package, but never mounted.
    static bool IsSpecialFile(const std::string& name) { return specialFiles.Contains(name); }

    /// Marks missing and damaged files for syncing. `quick` trusts a file of the right size.
    void LocalFSStateCheck(bool quick);
    void UpdateStateWithPkgFileList(FileList& repo);
    void UpdateStateWithRemoteFileList(FileList& repo);
    /// The downloaded list; null when it is missing, damaged or lacks a default name.
    static Ref<FileList> LoadLocalRepo();
    /// The app's list; null when there is none. Throws when it does not decrypt.
    static Ref<FileList> LoadPkgRepo();
    /// Language packs come first.
    Ref<FileTrack> GetNextRequiredDLC() const;
    /// Tracks a file as present at `repoFileTrack`'s revision, or without one as wanted.
    Ref<FileTrack> AddToLocal(const std::string& fn, Ref<FileTrack> repoFileTrack);
    /// A failure is tried once more, then logged, and leaves the earlier state file, from which the next start
    /// recovers.
    bool SaveState() const;
    static bool CheckCacheValid(const DownloadFile& df, std::string& reason);
    /// Rebuilds the installed package from cached patches. Unless that gives exactly the file that `ft` describes,
    /// the answer is false and the installed package is untouched. A failure to write throws.
    static bool ApplyPatch(const FileTrack& ft, const std::vector<DownloadFile>& patches);
    /// A failure is only logged.
    static void TryDelete(const std::string& path);
    /// An installed file that fails to open or to authenticate: the error names the file that was read (`file`, when
    /// known), and the file is no longer trusted. When the app carries a whole copy of it, that copy takes its place
    /// and the answer is true; otherwise it is deleted and wanted again, and the sync that brings it starts at once.
    /// Nothing is done for a file that is wanted already. A file that was opened before a sync replaced it is not the
    /// installed one: the answer is then whether the file now at its path is whole. The app's copy is put back
    /// once per run at most, and a damaged file that is exactly what the list describes is beyond any copy's repair:
    /// it is neither put back nor fetched, and said and counted once for each run. Damage found before `Init` is
    /// repaired by `Init`, and synced by the update step.
    static bool ReportDamaged(const std::string& fn, const std::optional<Tessar::OpenedFile>& file,
                              const std::string& failure);
    /// Whether the file at the path of `fn` is whole: it is available, or it is exactly what the reference list has,
    /// as a file that a sync has just installed is before it counts as available. An older revision that stands
    /// there, such as the app's copy, is not whole. Each file is hashed once for each change of it.
    static bool IsWhole(const std::string& fn);
    /// Opens a file of the content store as Tessar::FSUtils::LoadKivStream does, except while the damaged file is
    /// being fetched again: the app's copy, which may be older than what was installed, is then not put in its place,
    /// and the opening throws Tessar::NotReadableYet with the reason, which is logged once for each repair.
    /// A file found beyond repair in this run that has not changed since is not read again: it throws
    /// Tessar::NotReadableYet at once, so that a mount of it answers false.
    static std::unique_ptr<Tessar::InputStream> OpenContent(const std::string& fn);
    /// Whether a start cannot do without the file: the names of GetDefaultDLC but the update screen, in whose place
    /// the log-only view serves.
    static bool IsNeededToStart(const std::string& name);
    /// Whether a file that a start needs (IsNeededToStart) is still one found beyond repair, judged from what is
    /// installed now, as after a sync that may have brought a mended revision. Sets both flags when one is, and clears
    /// what an earlier judgement set when none is. Any other file beyond repair is only not read until a list offers
    /// another revision of it.
    bool JudgeBeyondRepair();

    static inline Ref<DLCManager> instance;
    static List<std::string> specialFiles;

    Ref<FileTrack> downloading; ///< Being synced now, or chosen to be next.
    Ref<FileList> LocalFiles;
    Ref<FileList> LocalRepo;
    bool running = false;
    /// A sync during the start gave up on a file that it could not install, or a file that a start needs is beyond
    /// repair (see JudgeBeyondRepair). Failed downloads do not count: they are retried for ever, and so in play is a
    /// file that cannot be installed.
    bool downloadError = false;
    /// A file that a start needs is beyond repair: neither a copy nor a restart mends it, only a new revision of it.
    bool foundBeyondRepair = false;
    int totalDownloadBytes = 0; ///< All three describe the file being synced, not the whole sync.
    int downloadedBytes = 0;
    int currentDownloadFileBytes = 0;
    /// Installed files found damaged and dealt with since this manager was created; of those beyond repair, only what
    /// a start needs.
    int repairs = 0;
    /// Set once the start is over. Until then the start waits for each sync on its progress bar, and a failed download
    /// is tried again every second; in play nobody watches, so each failure of a file waits twice as long as the one
    /// before, from 2 s to at most 5 minutes, in game seconds.
    bool inPlay = false;
    /// (name, true) when a file is installed, before it counts as available.
    Engine::Callback<void(const std::string&, bool)> DLCDownloadResult;
    /// Called while `running` is still set.
    Engine::Action AllRequiredDownloaded;

private:
    /// The sync of one file, kept while the file is wanted, so that it takes up where it left off when its turn comes
    /// again.
    struct FileJob {
        bool IsFullDownload() const { return parts.size() == 1 && parts.front().IsFullFile(); }
        const DownloadFile& Part() const { return parts[index]; }

        std::string prefix; ///< Of the parts' addresses.
        Ref<FileTrack> local;
        Ref<FileTrack> reference;
        std::vector<DownloadFile> parts = {};
        std::size_t index = 0;   ///< The parts before it are in the cache.
        int failures = 0;        ///< Of that part, in a row.
        int waits = 0;           ///< Failed tries since the file last got on, each waiting longer in play.
        double dueAt = 0;        ///< `Engine::Time::PreciseNow()` of the next try.
        bool offline = false;    ///< The last failure got no answer while the device was offline: the network's
                                 ///< return makes the file due.
        bool unanswered = false; ///< The last failure was a download that got no answer from the server.
    };

    void OnCreate() override;
    void OnDestroy() override;

    void LoadState();
    void Untrack(const FileTrack& local);
    void AdoptRepo(FileList& repo);
    bool Repair(const std::string& name, bool syncNow);
    /// Whether the file read for `local` has exactly its size and MD5. `afresh` hashes it even when its digest is
    /// known: for a file that has just proved damaged.
    static bool IsAsListed(const FileTrack& local, bool afresh = false);
    /// Whether this process has already found `local`'s revision of the file beyond repair.
    static bool IsKnownBeyondRepair(const FileTrack& local);
    /// Whether `name` was found beyond repair in this run, and is still that very file.
    bool IsStillBeyondRepair(const std::string& name) const;
    void NoteBeyondRepair(const FileTrack& local);
    /// For a wanted file found damaged while it is being installed, as a handler of DLCDownloadResult mounts it: when
    /// it is just what the reference list describes, it is that revision that is beyond repair.
    void NoteIfInstalledBeyondRepair(const std::string& name);
    void RepairFoundEarlier();

    Engine::Sequence DownloadDLC();
    /// Chooses `downloading`: the wanted file whose turn it is, or else the one due soonest. Null when none is wanted.
    FileJob* ChooseNextFile();
    bool IsDue(const FileJob& job) const;
    /// Whether a wanted file has become due, or a new one wanted, since the sequence began to wait.
    bool TurnHasCome();
    FileJob& JobFor(const Ref<FileTrack>& local);
    void BeginFile(FileJob& job);
    void PlanParts(FileJob& job, int fromRev);
    void ShowProgressOf(const FileJob& job);
    bool FindMissingPart(FileJob& job);
    void StartDownload(const DownloadFile& part);
    bool AcceptDownload(FileJob& job);
    void WaitBeforeRetry(FileJob& job) const;
    /// The file named failed its turn other than by a download: it waits as after a failed one.
    void YieldAfterFailure(const std::string& name);
    bool Install(FileJob& job);
    void FinishFile(const FileJob& job);
    void EndSequence();
    void DropDownload();
    void ClearProgress();

    Ref<AbsDownloadHelper> _currentAbsDownloadHelper;
    std::set<std::string> _restored; ///< From the app's copies, in this run.
    /// Deleted as damaged and wanted again, until the fresh file is installed; whether a read was told so.
    std::map<std::string, bool> _repairing;
    std::vector<std::string> _foundBeforeInit; ///< Damaged, while there was no state to repair them in.
    std::set<std::string> _savedAsWanted;      ///< Names that the state file had as to sync, as a repair leaves them.
    std::map<std::string, FileJob> _jobs;      ///< Of the wanted files that have had a turn.
    bool _newlyWanted = false;                 ///< `Sync` was called while the sequence ran.
    std::set<std::string> _beyondRepairNow;    ///< Found beyond repair in this run, which has said so.
};
