/*
 * Answers requests for content files and questions about what is installed, working from the
 * tracks in `LocalFiles`. `AddRequired` makes sure that a track exists for the name and calls
 * `Sync`, which starts the `DownloadDLC` sequence unless `running` says that one is under way. The
 * sequence marks each installed file's track current, and that state is what `IsDLCAvailable`,
 * `GetAllResourceDLC` and `GetNextRequiredDLC` read. Before the lists are loaded the queries still
 * answer, with false, zero or an empty result, while `NeedSync` says true.
 */
#include "content/sync/DLCManager.h"

#include "content/io/ContentName.h"
#include "content/sync/AbsDownloadHelper.h"
#include "content/sync/ContentStore.h"
#include "content/sync/SpecialFiles.h"
#include "foundation/config/AppConst.h"

namespace {

List<std::string> InitialSpecialFiles()
{
    return {SpecialFiles::Scripts, SpecialFiles::ResourceMaps, SpecialFiles::Manifest, SpecialFiles::UpdateScreen};
}

// `OnDestroy` leaves `instance` set, and no manager owns `specialFiles`, so both are put back
// here.
const Engine::ResetHook reset([] {
    DLCManager::instance = nullptr;
    DLCManager::specialFiles = InitialSpecialFiles();
});

} // namespace

ENGINE_TYPE(DLCManager, Engine::Component);

List<std::string> DLCManager::specialFiles = InitialSpecialFiles();

void DLCManager::Describe(Engine::Type<DLCManager>& type)
{
    using Engine::ScriptOnly;
    type.StaticField("instance", &instance)
        .StaticField("specialFiles", &specialFiles)
        .Field("downloading", &DLCManager::downloading, ScriptOnly)
        .Field("LocalFiles", &DLCManager::LocalFiles, ScriptOnly)
        .Field("LocalRepo", &DLCManager::LocalRepo, ScriptOnly)
        .Field("running", &DLCManager::running, ScriptOnly)
        .Field("downloadError", &DLCManager::downloadError, ScriptOnly)
        .Field("totalDownloadBytes", &DLCManager::totalDownloadBytes, ScriptOnly)
        .Field("downloadedBytes", &DLCManager::downloadedBytes, ScriptOnly)
        .Field("currentDownloadFileBytes", &DLCManager::currentDownloadFileBytes, ScriptOnly)
        .Field("DLCDownloadResult", &DLCManager::DLCDownloadResult, ScriptOnly)
        .Field("AllRequiredDownloaded", &DLCManager::AllRequiredDownloaded, ScriptOnly)
        .Property("NeedSync", &DLCManager::NeedSync)
        .Property("Rev", &DLCManager::Rev)
        .Property("DownloadedSize", &DLCManager::DownloadedSize)
        .Property("currentDownloadFileProgress", &DLCManager::currentDownloadFileProgress)
        .Method("Init", &DLCManager::Init)
        .Method("ReloadLocalRepo", &DLCManager::ReloadLocalRepo)
        .Method("Sync", &DLCManager::Sync)
        .Method("AddRequired", &DLCManager::AddRequired)
        .Method("IsDLCAvailable", &DLCManager::IsDLCAvailable)
        .Method("GetAllResourceDLC", &DLCManager::GetAllResourceDLC)
        .Method("LocalFSStateCheck", &DLCManager::LocalFSStateCheck)
        .Method("UpdateStateWithPkgFileList", &DLCManager::UpdateStateWithPkgFileList)
        .Method("UpdateStateWithRemoteFileList", &DLCManager::UpdateStateWithRemoteFileList)
        .Method("LoadLocalRepo", [](DLCManager&) { return LoadLocalRepo(); })
        .Method("LoadPkgRepo", [](DLCManager&) { return LoadPkgRepo(); })
        .Method("GetNextRequiredDLC", &DLCManager::GetNextRequiredDLC)
        .Method("AddToLocal", &DLCManager::AddToLocal)
        .Method("SaveState", &DLCManager::SaveState)
        .StaticMethod("GetDefaultDLC", &GetDefaultDLC)
        .StaticMethod("IsSpecialFile", &IsSpecialFile)
        .StaticMethod("TryDelete", &TryDelete)
        .Holds(&DLCManager::_currentAbsDownloadHelper);
}

void DLCManager::OnCreate()
{
    instance = this;
}

void DLCManager::OnDestroy()
{
    // The sequence stops first: it reads `_currentAbsDownloadHelper` when its wait ends, and must
    // not resume once `DropDownload` has cleared that.
    StopAllSequences();
    // Left running, it would write to the same cache file as the next manager's download.
    DropDownload();
}

void DLCManager::Sync()
{
    // Here a non-null `downloading` only says that there is work. The sequence chooses for itself
    // in `ChooseNextFile`, which sets the field again.
    if (!downloading)
        downloading = GetNextRequiredDLC();
    // The running sequence looks again for a file whose turn it is, so a new request need not wait out a retry.
    if (running)
        _newlyWanted = true;
    if (!downloading || running)
        return;
    // Set before the start: should the sequence reach its end inside `StartSequence`,
    // `EndSequence` has the last word and the flag does not stay true.
    running = true;
    StartSequence(DownloadDLC());
}

// True means that the file is available or the request was taken, not that the download succeeded.
bool DLCManager::AddRequired(const std::string& fn)
{
    if (!AppConst::UpdatableResource())
        return true;
    const std::string name = Engine::Strings::ToLower(fn);
    if (!LocalFiles || !LocalRepo || !LocalRepo->Find(name))
        return false;
    if (IsDLCAvailable(name))
        return true;

    // A track that is already there is reused, so a file that is out of date keeps the revision
    // that patches can start from.
    Ref<FileTrack> track = LocalFiles->Find(name);
    if (!track)
        track = AddToLocal(name, nullptr);
    if (!downloading)
        downloading = track;
    // Saved before the sync, so that the request can outlive a run that ends in mid-download. A
    // failed save does not stop the sync.
    SaveState();
    Sync();
    return true;
}

bool DLCManager::IsDLCAvailable(const std::string& fn) const
{
    if (!AppConst::UpdatableResource())
        return true;
    const Ref<FileTrack> track = LocalFiles ? LocalFiles->Find(Engine::Strings::ToLower(fn)) : nullptr;
    // An installed but outdated file is wanted, and so not available. During `DLCDownloadResult`
    // the new file is not available yet either, for `FinishFile` marks it current only afterwards.
    return track && track->State == FileTrack::STATE_SYNC;
}

bool DLCManager::NeedSync() const
{
    return !LocalFiles || !LocalRepo || GetNextRequiredDLC();
}

// Finished parts plus the share of the running one: with 100 bytes done and a 300-byte part at
// progress 0.5, this gives 100 + 0.5 * 300 = 250.
float DLCManager::DownloadedSize() const
{
    return static_cast<float>(downloadedBytes) +
           currentDownloadFileProgress() * static_cast<float>(currentDownloadFileBytes);
}

float DLCManager::currentDownloadFileProgress() const
{
    // No helper means 0. A part accepted into `downloadedBytes` is therefore not counted twice,
    // since its helper is dropped right after.
    return _currentAbsDownloadHelper ? _currentAbsDownloadHelper->progress() : 0;
}

std::vector<std::string> DLCManager::GetAllResourceDLC() const
{
    std::vector<std::string> names;
    if (!LocalFiles)
        return names;
    for (const auto& [name, track] : LocalFiles->FileListMap)
        if (track->State == FileTrack::STATE_SYNC && !IsSpecialFile(name))
            names.push_back(name);
    return names;
}

std::vector<std::string> DLCManager::GetDefaultDLC()
{
    List<std::string> names;
    for (const std::string& name : specialFiles)
        if (!names.Contains(name))
            names.Add(name);
    for (const std::string& name : AppConst::defaultDLC)
        names.Add(name);
    // English needs no language pack of its own; any other language adds one name at the end.
    if (AppConst::lang != "en")
        names.Add(AppConst::LangDLCName());
    return names.Snapshot();
}

// One pass: the first wanted language pack wins at once, otherwise the first wanted file in map
// order. The sequence may take another file first, since it also weighs repairs and retry times.
Ref<FileTrack> DLCManager::GetNextRequiredDLC() const
{
    Ref<FileTrack> first;
    if (!LocalFiles)
        return first;
    for (const auto& [name, track] : LocalFiles->FileListMap) {
        if (track->State != FileTrack::STATE_NONE)
            continue;
        if (name.starts_with(Tessar::LanguagePrefix))
            return track;
        if (!first)
            first = track;
    }
    // Null when nothing is wanted or only current files are tracked, which `Sync` takes as nothing
    // to start.
    return first;
}

void DLCManager::TryDelete(const std::string& path)
{
    ContentStore::TryDelete(path);
}
