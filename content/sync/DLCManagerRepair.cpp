#include "content/sync/DLCManager.h"

#include "content/io/FileStream.h"
#include "content/packages/FSUtils.h"
#include "content/sync/ContentStore.h"
#include "foundation/config/AppConst.h"
#include "foundation/logging/Debugger.h"

namespace {

/// Name and MD5 of each file found beyond repair. Kept for the process, so that a restart neither reports nor tries
/// again what it cannot mend.
std::set<std::pair<std::string, Engine::Bytes>> beyondRepair;

const Engine::ResetHook reset([] { beyondRepair.clear(); });

/// Puts the app's copy of the file in the store, when the app carries exactly the file that `track` describes.
bool RestoreAppCopy(const FileTrack& track)
{
    try {
        // A package still open on the damaged file keeps reading that one.
        return ContentStore::CopyFromApp(track);
    } catch (const std::exception& error) {
        Debugger::LogException(error);
        return false;
    }
}

/// Where a file without an open stream was read from: some are read straight from the app when the store has none.
std::string PathRead(const std::string& name)
{
    const std::string stored = AppConst::resourcesPath + name;
    return Tessar::FileExists(stored) ? stored : AppConst::packageABPath + name;
}

} // namespace

bool DLCManager::ReportDamaged(const std::string& fn, const std::optional<Tessar::OpenedFile>& file,
                               const std::string& failure)
{
    const std::string name = Engine::Strings::ToLower(fn);
    if (file && !file->IsAtItsPath()) {
        // Open since before a repair or a sync replaced it: the file at its path is the installed one, or is on its
        // way.
        Debugger::LogWarning("<DLCManager> {0} is damaged in a copy that is no longer installed: {1}", name, failure);
        return IsWhole(name);
    }
    const Ref<FileTrack> local = instance && instance->LocalFiles ? instance->LocalFiles->Find(name) : nullptr;
    if (local && IsKnownBeyondRepair(*local))
        Debugger::Log("<DLCManager> {0} is still the damaged file that no copy can mend", name);
    else
        Debugger::LogError("<DLCManager> the installed file {0} is damaged: {1}", file ? file->path : PathRead(name),
                           failure);
    return instance && instance->Repair(name, true);
}

bool DLCManager::IsWhole(const std::string& fn)
{
    const std::string name = Engine::Strings::ToLower(fn);
    const std::string path = ContentStore::PathOf(name);
    if (!instance || !Tessar::FileExists(path))
        return false;
    if (instance->IsDLCAvailable(name))
        return true;
    const Ref<FileTrack> reference = instance->LocalRepo ? instance->LocalRepo->Find(name) : nullptr;
    return reference && ContentStore::Matches(path, *reference);
}

std::unique_ptr<Tessar::InputStream> DLCManager::OpenContent(const std::string& fn)
{
    if (instance) {
        if (const auto repairing = instance->_repairing.find(Engine::Strings::ToLower(fn));
            repairing != instance->_repairing.end()) {
            const std::string failure = repairing->first + " is being repaired: it reads again once the fresh file is "
                                                           "installed";
            // Once: a script may well mount it at every frame.
            if (!std::exchange(repairing->second, true))
                Debugger::LogWarning("<DLCManager> " + failure);
            throw Tessar::NotReadableYet(failure);
        }
    }
    return Tessar::FSUtils::LoadKivStream(fn);
}

bool DLCManager::Repair(const std::string& name, bool syncNow)
{
    if (!AppConst::UpdatableResource())
        return false;
    if (!LocalFiles) {
        _foundBeforeInit.push_back(name);
        return false;
    }
    const Ref<FileTrack> local = LocalFiles->Find(name);
    // Already wanted: the sync that brings it is under way, or comes with the next start.
    if (!local || local->State != FileTrack::STATE_SYNC)
        return false;
    ++repairs;
    if (IsKnownBeyondRepair(*local) || IsAsListed(*local)) {
        // Every whole copy of this revision is this very file, so a copy from the app or the server would fail alike.
        if (beyondRepair.emplace(local->Name, local->Md5).second)
            Debugger::LogWarning("<DLCManager> {0} is the file that the list describes, so no copy of it can mend it",
                                 name);
        downloadError = true;
        foundBeyondRepair = true;
        return false;
    }
    // Once only: should the app's copy fail in turn, it must not be put back again and again.
    if (_restored.insert(name).second && RestoreAppCopy(*local)) {
        Debugger::Log("<DLCManager> {0} is taken from the app again", name);
        return true;
    }
    Debugger::Log("<DLCManager> {0} will be synced again", name);
    TryDelete(ContentStore::PathOf(name));
    _repairing.emplace(name, false);
    local->State = FileTrack::STATE_NONE;
    SaveState();
    if (syncNow)
        Sync();
    return false;
}

bool DLCManager::IsAsListed(const FileTrack& local)
{
    const std::string stored = ContentStore::PathOf(local.Name);
    return ContentStore::MatchesAfresh(Tessar::FileExists(stored) ? stored : AppConst::packageABPath + local.Name,
                                       local);
}

bool DLCManager::IsKnownBeyondRepair(const FileTrack& local)
{
    return beyondRepair.contains({local.Name, local.Md5});
}

void DLCManager::RepairFoundEarlier()
{
    // The update step that follows syncs them, once it knows what the server has.
    for (const std::string& name : std::exchange(_foundBeforeInit, {}))
        Repair(name, false);
}
