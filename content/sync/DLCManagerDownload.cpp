#include "content/sync/DLCManager.h"

#include "content/crypto/CDK.h"
#include "content/io/FileStream.h"
#include "content/packages/FSUtils.h"
#include "content/packages/PakPackage.h"
#include "content/sdk/GameSDK.h"
#include "content/sdk/GameSDKTool.h"
#include "content/sync/AbsDownloadHelper.h"
#include "content/sync/ContentStore.h"
#include "foundation/config/AppConst.h"
#include "foundation/logging/Debugger.h"

#include <limits>

using ContentStore::Mismatch;
using Tessar::PakPackage;

/// The sync of one file.
struct DLCManager::FileJob {
    bool IsFullDownload() const { return parts.size() == 1 && parts.front().IsFullFile(); }
    const DownloadFile& Part() const { return parts[index]; }

    std::string prefix; ///< Of the parts' addresses.
    Ref<FileTrack> local;
    Ref<FileTrack> reference;
    std::vector<DownloadFile> parts = {};
    std::size_t index = 0; ///< The parts before it are in the cache.
    int failures = 0;      ///< Of that part, in a row.
};

namespace {

constexpr float RetrySeconds = 1;
constexpr int FailuresBeforeReport = 3;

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
    try {
        while (downloading) {
            FileJob job = BeginFile();
            do {
                while (FindMissingPart(job)) {
                    StartDownload(job.Part());
                    co_await _currentAbsDownloadHelper;
                    const bool accepted = AcceptDownload(job);
                    DropDownload();
                    if (!accepted)
                        co_await Engine::Seconds(RetrySeconds);
                }
            } while (!Install(job));
            FinishFile(job);
        }
        ClearProgress();
        AllRequiredDownloaded();
        running = false;
    } catch (const std::exception& error) {
        // The file stays due, and start-up, which waits on `running`, gets to show its dialog.
        ClearProgress();
        running = false;
        downloading = nullptr;
        downloadError = true;
        Debugger::LogException(error);
    }
}

DLCManager::FileJob DLCManager::BeginFile()
{
    FileJob job{Engine::Strings::Format("{0}/{1}/{2}/", AppConst::updateHost, AppConst::track, AppConst::platformName),
                downloading, LocalRepo ? LocalRepo->Find(downloading->Name) : nullptr};
    const std::string& name = job.local->Name;
    Debugger::Log("<DLCManager> Start downloading dlc {0}", name);
    if (!job.reference)
        throw std::runtime_error("<DLCManager> the file list does not have " + name);
    PlanParts(job, UsableRevision(*job.local));
    GameSDK::LogPointCS("4001", "resource-update-start", {"dataPath", job.prefix, "detail", name});
    return job;
}

void DLCManager::PlanParts(FileJob& job, int fromRev)
{
    job.parts = job.reference->GetPatches(fromRev);
    if (job.parts.empty())
        throw std::runtime_error("<DLCManager> the file list offers no way to get " + job.local->Name);
    job.index = 0;
    totalDownloadBytes = 0;
    downloadedBytes = 0;
    for (DownloadFile& part : job.parts) {
        part.url = job.prefix + part.URLSuffix();
        part.cachePath = ContentStore::CachePath() + part.FileName();
        AddBytes(totalDownloadBytes, part.Size);
    }
    Debugger::Log("DLCManager will download dlc {0} fileCount {1}", job.local->Name, job.parts.size());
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
        ++job.index;
        return true;
    }
    if (++job.failures == FailuresBeforeReport)
        ReportFailure(job.Part(), helper.hasError() ? "get_failed" : "file_check_failed", detail);
    return false;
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
    // Only now: a patched result that fails its check is fetched whole, and must not have been reported already.
    GameSDK::LogPointCS("4002", "resource-update-success",
                        {"dataPath", job.prefix, "detail", "dlc", "dlcName", job.local->Name});
    Debugger::Log("<DLCManager> DLC Download Finish " + job.local->Name);
    _repairing.erase(job.local->Name);
    DLCDownloadResult(job.local->Name, true);
    job.local->MarkCurrent(*job.reference);
    downloading = GetNextRequiredDLC();
    SaveState();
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
