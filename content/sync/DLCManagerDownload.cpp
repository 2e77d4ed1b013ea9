#include "content/sync/DLCManager.h"

#include "content/crypto/CDK.h"
#include "content/io/ContentName.h"
#include "content/io/FileStream.h"
#include "content/packages/FSUtils.h"
#include "content/packages/PakPackage.h"
#include "content/sdk/GameSDK.h"
#include "content/sdk/GameSDKTool.h"
#include "content/sync/AbsDownloadHelper.h"
#include "content/sync/ContentStore.h"
#include "engine/device/Device.h"
#include "foundation/config/AppConst.h"
#include "foundation/logging/Debugger.h"

#include <limits>

using ContentStore::Mismatch;
using Tessar::PakPackage;

namespace {

/// While the start waits for the sync, as the player watches its progress bar.
constexpr float RetrySeconds = 1;
/// In play: the first wait, which doubles at each further failure up to the longest. A copy that never matches costs
/// a whole download at each try, on a phone's data.
constexpr float FirstRetrySecondsInPlay = 2;
constexpr float LongestRetrySecondsInPlay = 5 * 60;
constexpr int FailuresBeforeReport = 3;

bool IsOnline()
{
    return Engine::Device::Current().NetworkReachability() != Engine::Reachability::None;
}

void AddBytes(int& total, int size)
{
    total = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{total} + size, 0, std::numeric_limits<int>::max()));
}

void ReportFailure(const DownloadFile& part, const char* failType, const std::string& detail)
{
    GameSDK::LogPointCS("4003", "resource-update-fail",
                        {"dataPath", part.url, "dataCDNIP", GameSDKTool::UrlToIp(part.url).value_or(""), "failType",
                         failType, "detail", detail});
}

/// The revision that patches could start from: 0 when the installed file is gone or is plainly another one. Only a
/// probe: the app's copy counts when it is the installed revision, and is not put in the store here, for it may be an
/// older one than the store held before a repair deleted it.
int UsableRevision(const FileTrack& local)
{
    if (local.Rev == 0)
        return 0;
    const std::string stored = ContentStore::PathOf(local.Name);
    if (Tessar::FileExists(stored))
        return ContentStore::CheckSize(stored, local.Size) == Mismatch::None ? local.Rev : 0;
    return ContentStore::AppHasCopyOf(local) ? local.Rev : 0;
}

/// Runs what tells others of a step that is done: its error is logged and goes no further.
template <class Function>
void Reported(Function&& function)
{
    try {
        function();
    } catch (const std::exception& error) {
        Debugger::LogException(error);
    }
}

PakPackage& Opened(const std::unique_ptr<PakPackage>& package, const std::string& name)
{
    if (!package)
        throw Tessar::DataError(name + " is not a package");
    return *package;
}

void WritePatched(const std::string& name, const std::vector<DownloadFile>& patches, const std::string& toPath)
{
    const auto installed = PakPackage::LoadFromStream(Tessar::FSUtils::LoadKivStream(name), CDK::key);
    PakPackage& package = Opened(installed, name);
    for (const DownloadFile& part : patches)
        package.ApplyPatch(Opened(PakPackage::LoadFromFile(part.cachePath, CDK::key), part.FileName()), CDK::key);
    package.DumpToFile(toPath, CDK::key, package.dumpMetaNonce);
}

} // namespace

Engine::Sequence DLCManager::DownloadDLC()
{
    std::string turn; ///< The file whose turn it is.
    try {
        while (FileJob* const chosen = ChooseNextFile()) {
            FileJob& job = *chosen;
            if (!IsDue(job)) {
                const Engine::Wait wait = Engine::Until([this] { return TurnHasCome(); });
                co_await wait;
                continue;
            }
            turn = job.local->Name;
            // A child sequence's failure would end this one: the turn's steps stay here, inside the try.
            try {
                if (job.parts.empty())
                    BeginFile(job);
                ShowProgressOf(job);
                bool failed = false;
                while (!failed && FindMissingPart(job)) {
                    StartDownload(job.Part());
                    co_await _currentAbsDownloadHelper;
                    failed = !AcceptDownload(job);
                    DropDownload();
                }
                // A failed file yields its turn: the others go on meanwhile.
                if (failed)
                    WaitBeforeRetry(job);
                else if (Install(job))
                    FinishFile(job);
            } catch (const std::exception& error) {
                // In play nobody waits for the sync to end: the file yields its turn, as when its download fails,
                // and the other files, a repair among them, go on. The start shows its dialog instead.
                if (!inPlay)
                    throw;
                Debugger::LogException(error);
                YieldAfterFailure(turn);
            }
            turn.clear();
        }
        EndSequence();
    } catch (const std::exception& error) {
        // The file stays wanted, and start-up, which waits on `running`, gets to show its dialog. Every file keeps
        // its wait, should a script call Sync again at once.
        YieldAfterFailure(turn);
        ClearProgress();
        running = false;
        downloading = nullptr;
        downloadError = true;
        Debugger::LogException(error);
    }
}

void DLCManager::YieldAfterFailure(const std::string& name)
{
    DropDownload();
    // By name: the job may be gone, were it the file's install that failed.
    if (const auto job = _jobs.find(name); job != _jobs.end()) {
        job->second.unanswered = false;
        WaitBeforeRetry(job->second);
    }
}

DLCManager::FileJob* DLCManager::ChooseNextFile()
{
    _newlyWanted = false;
    FileJob* chosen = nullptr;
    std::set<std::string> wanted;
    // Repairs first, for the game reads those files already; then language packs; otherwise in the list's order.
    const auto precedes = [&](const FileJob& job, const FileJob& other) {
        if (IsDue(job) != IsDue(other))
            return IsDue(job);
        if (!IsDue(job))
            return job.dueAt < other.dueAt;
        const auto rank = [&](const FileJob& each) {
            return std::pair(!_repairing.contains(each.local->Name),
                             !each.local->Name.starts_with(Tessar::LanguagePrefix));
        };
        return rank(job) < rank(other);
    };
    if (LocalFiles)
        for (const auto& [name, track] : LocalFiles->FileListMap) {
            if (track->State != FileTrack::STATE_NONE)
                continue;
            wanted.insert(name);
            FileJob& job = JobFor(track);
            if (!chosen || precedes(job, *chosen))
                chosen = &job;
        }
    std::erase_if(_jobs, [&](const auto& job) { return !wanted.contains(job.first); });
    downloading = chosen ? chosen->local : nullptr;
    return chosen;
}

bool DLCManager::IsDue(const FileJob& job) const
{
    return job.dueAt <= Engine::Time::PreciseNow();
}

bool DLCManager::TurnHasCome()
{
    const bool online = IsOnline();
    bool due = _newlyWanted;
    for (auto& [name, job] : _jobs) {
        // What failed for want of a network is tried again at once. It keeps its count of failures, so that a network
        // that comes and goes costs at most one more try each time that it comes back.
        if (online && std::exchange(job.offline, false))
            job.dueAt = 0;
        due = due || IsDue(job);
    }
    return due;
}

DLCManager::FileJob& DLCManager::JobFor(const Ref<FileTrack>& local)
{
    const Ref<FileTrack> reference = LocalRepo ? LocalRepo->Find(local->Name) : nullptr;
    FileJob& job = _jobs[local->Name];
    // A reconciliation since its last turn may have put other tracks in place: the job then starts afresh.
    if (job.local != local || job.reference != reference)
        job = FileJob{.local = local, .reference = reference};
    return job;
}

void DLCManager::BeginFile(FileJob& job)
{
    job.prefix = Engine::Strings::Format("{0}/{1}/{2}/", AppConst::updateHost, AppConst::track, AppConst::platformName);
    const std::string& name = job.local->Name;
    Debugger::Log("<DLCManager> Start downloading dlc {0}", name);
    if (!job.reference)
        throw std::runtime_error("<DLCManager> the file list does not have " + name);
    PlanParts(job, UsableRevision(*job.local));
    GameSDK::LogPointCS("4001", "resource-update-start", {"dataPath", job.prefix, "detail", name});
}

void DLCManager::PlanParts(FileJob& job, int fromRev)
{
    job.parts = job.reference->GetPatches(fromRev);
    if (job.parts.empty())
        throw std::runtime_error("<DLCManager> the file list offers no way to get " + job.local->Name);
    job.index = 0;
    for (DownloadFile& part : job.parts) {
        part.url = job.prefix + part.URLSuffix();
        part.cachePath = ContentStore::CachePath() + part.FileName();
    }
    Debugger::Log("DLCManager will download dlc {0} fileCount {1}", job.local->Name, job.parts.size());
}

/// The progress fields describe the file whose turn it is.
void DLCManager::ShowProgressOf(const FileJob& job)
{
    totalDownloadBytes = 0;
    downloadedBytes = 0;
    for (std::size_t part = 0; part < job.parts.size(); ++part) {
        AddBytes(totalDownloadBytes, job.parts[part].Size);
        if (part < job.index)
            AddBytes(downloadedBytes, job.parts[part].Size);
    }
}

bool DLCManager::FindMissingPart(FileJob& job)
{
    std::string reason;
    for (; job.index < job.parts.size(); ++job.index) {
        if (job.failures > 0 || !CheckCacheValid(job.Part(), reason))
            return true;
        AddBytes(downloadedBytes, job.Part().Size);
    }
    return false;
}

void DLCManager::StartDownload(const DownloadFile& part)
{
    currentDownloadFileBytes = part.Size;
    ContentStore::CreateFolderOf(part.cachePath);
    _currentAbsDownloadHelper = AbsDownloadHelper::CreateHelper(part.url, part.cachePath);
}

bool DLCManager::AcceptDownload(FileJob& job)
{
    const AbsDownloadHelper& helper = *_currentAbsDownloadHelper;
    std::string detail = helper.error();
    if (helper.hasError()) {
        Debugger::LogWarning("Download Failed " + helper.ToString());
    } else if (CheckCacheValid(job.Part(), detail)) {
        AddBytes(downloadedBytes, job.Part().Size);
        job.failures = 0;
        job.waits = 0;
        ++job.index;
        return true;
    }
    job.unanswered = helper.hasError() && !helper.reachedServer();
    if (++job.failures == FailuresBeforeReport)
        ReportFailure(job.Part(), helper.hasError() ? "get_failed" : "file_check_failed", detail);
    return false;
}

void DLCManager::WaitBeforeRetry(FileJob& job) const
{
    float seconds = RetrySeconds;
    if (inPlay) {
        const int doublings = std::min(++job.waits - 1, 16);
        seconds = std::min(FirstRetrySecondsInPlay * static_cast<float>(1 << doublings), LongestRetrySecondsInPlay);
    }
    job.dueAt = Engine::Time::PreciseNow() + seconds;
    // Only a download that got no answer while the device was offline failed for want of a network. One that reached
    // the server, even if cut short, is the file's failure, and so is one that got no answer from a network that was
    // there: a moment without a network later must not cut its wait short.
    job.offline = job.unanswered && !IsOnline();
}

/// False when the patches did not give the file; the job then wants the full one.
bool DLCManager::Install(FileJob& job)
{
    const std::string& name = job.local->Name;
    if (job.IsFullDownload()) {
        ContentStore::Install(job.parts.front().cachePath, name);
        return true;
    }
    if (ApplyPatch(*job.reference, job.parts))
        return true;
    PlanParts(job, 0);
    if (!job.IsFullDownload())
        throw std::runtime_error("<DLCManager> the file list offers no full file of " + name);
    return false;
}

void DLCManager::FinishFile(const FileJob& job)
{
    // The file is installed and is what the list describes, so it is current whatever fails from here on: an error
    // of the report or of a handler is logged and goes no further.
    const Ref<FileTrack> local = job.local;
    const Ref<FileTrack> reference = job.reference;
    const std::string name = local->Name;
    // Only now: a patched result that fails its check is fetched whole, and must not have been reported already.
    Reported([&] {
        GameSDK::LogPointCS("4002", "resource-update-success",
                            {"dataPath", job.prefix, "detail", "dlc", "dlcName", name});
    });
    Debugger::Log("<DLCManager> DLC Download Finish " + name);
    _repairing.erase(name);
    Reported([&] { DLCDownloadResult(name, true); });
    local->MarkCurrent(*reference);
    _jobs.erase(name);
    SaveState();
}

void DLCManager::EndSequence()
{
    _jobs.clear();
    ClearProgress();
    // A handler's error is logged, and the sync has still ended.
    Reported([&] { AllRequiredDownloaded(); });
    running = false;
}

void DLCManager::DropDownload()
{
    if (const Ref<AbsDownloadHelper> helper = std::exchange(_currentAbsDownloadHelper, nullptr))
        helper->Dispose();
}

void DLCManager::ClearProgress()
{
    currentDownloadFileBytes = 0;
    totalDownloadBytes = 0;
    downloadedBytes = 0;
    DropDownload();
}

bool DLCManager::CheckCacheValid(const DownloadFile& df, std::string& reason)
{
    switch (ContentStore::Check(df.cachePath, df.Size, df.Md5)) {
    case Mismatch::None: reason = ""; break;
    case Mismatch::Missing: reason = "file_empty"; break;
    case Mismatch::Size: reason = "file_size"; break;
    case Mismatch::Unreadable: reason = "md5_calc"; break;
    case Mismatch::Md5: reason = "md5"; break;
    }
    return reason.empty();
}

bool DLCManager::ApplyPatch(const FileTrack& ft, const std::vector<DownloadFile>& patches)
{
    const std::string staged = ContentStore::StagingPathOf(ft.Name);
    try {
        WritePatched(ft.Name, patches, staged);
        if (!ContentStore::Matches(staged, ft))
            throw Tessar::DataError("the result is not the published file");
    } catch (const Tessar::DataError& error) {
        Debugger::LogWarning("<DLCManager> cannot patch {0}: {1}", ft.Name, error.what());
        TryDelete(staged);
        return false;
    }
    ContentStore::Install(staged, ft.Name);
    return true;
}
