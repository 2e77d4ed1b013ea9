#include "content/sync/DLCManager.h"

#include "content/io/FileStream.h"
#include "content/packages/FSUtils.h"
#include "content/sync/ContentStore.h"
#include "content/sync/SpecialFiles.h"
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
    if (!local || !IsKnownBeyondRepair(*local))
        Debugger::LogError("<DLCManager> the installed file {0} is damaged: {1}", file ? file->path : PathRead(name),
                           failure);
    else if (!instance->_beyondRepairNow.contains(name))
        Debugger::Log("<DLCManager> {0} is still the damaged file that no copy can mend", name);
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
        // Said once already, as it was found: reading it again would only find the same damage, at every frame
        // where a script mounts it. Only a list that offers another revision of it mends it, so a mount finds no file
        // for now.
        if (const std::string name = Engine::Strings::ToLower(fn); instance->IsStillBeyondRepair(name))
            throw Tessar::NotReadableYet(name + " is the damaged file that no copy can mend");
    }
    return Tessar::FSUtils::LoadKivStream(fn);
}

bool DLCManager::IsNeededToStart(const std::string& name)
{
    // The start does without the update screen, as when there is none: the log-only view takes its place.
    return name != SpecialFiles::UpdateScreen && std::ranges::count(GetDefaultDLC(), name) > 0;
}

bool DLCManager::JudgeBeyondRepair()
{
    bool found = false;
    for (const Ref<FileTrack>& local : LocalFiles ? LocalFiles->Tracks() : std::vector<Ref<FileTrack>>{}) {
        // A sync may have installed another revision since, or the app's own copy.
        if (local->State != FileTrack::STATE_SYNC || !IsKnownBeyondRepair(*local) || !IsNeededToStart(local->Name) ||
            !IsAsListed(*local))
            continue;
        if (_beyondRepairNow.insert(local->Name).second)
            Debugger::Log("<DLCManager> {0} is still the damaged file that no copy can mend", local->Name);
        found = true;
    }
    // Only what this judgement set: a sync that gave up stays an error.
    if (found)
        downloadError = true;
    else if (foundBeyondRepair)
        downloadError = false;
    foundBeyondRepair = found;
    return found;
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
    if (!local)
        return false;
    // Already wanted: the sync that brings it is under way, or comes with the next start.
    if (local->State != FileTrack::STATE_SYNC) {
        NoteIfInstalledBeyondRepair(name);
        return false;
    }
    if (IsKnownBeyondRepair(*local) || IsAsListed(*local, true)) {
        // Only the start tells the player, once it knows what its sync installed: JudgeBeyondRepair.
        NoteBeyondRepair(*local);
        return false;
    }
    ++repairs;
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

bool DLCManager::IsAsListed(const FileTrack& local, bool afresh)
{
    const std::string stored = ContentStore::PathOf(local.Name);
    const std::string path = Tessar::FileExists(stored) ? stored : AppConst::packageABPath + local.Name;
    return afresh ? ContentStore::MatchesAfresh(path, local) : ContentStore::Matches(path, local);
}

bool DLCManager::IsKnownBeyondRepair(const FileTrack& local)
{
    return beyondRepair.contains({local.Name, local.Md5});
}

bool DLCManager::IsStillBeyondRepair(const std::string& name) const
{
    if (!_beyondRepairNow.contains(name))
        return false;
    const Ref<FileTrack> local = LocalFiles ? LocalFiles->Find(name) : nullptr;
    return local && local->State == FileTrack::STATE_SYNC && IsKnownBeyondRepair(*local) && IsAsListed(*local);
}

void DLCManager::NoteIfInstalledBeyondRepair(const std::string& name)
{
    // Hashed afresh only when its known digest says so: an older revision that awaits its update is hashed once,
    // however often it is mounted.
    const Ref<FileTrack> reference = LocalRepo ? LocalRepo->Find(name) : nullptr;
    const std::string path = ContentStore::PathOf(name);
    if (reference && ContentStore::Matches(path, *reference) && ContentStore::MatchesAfresh(path, *reference))
        NoteBeyondRepair(*reference);
}

void DLCManager::NoteBeyondRepair(const FileTrack& local)
{
    // Every whole copy of this revision is this very file, so a copy from the app or the server would fail alike.
    if (beyondRepair.emplace(local.Name, local.Md5).second)
        Debugger::LogWarning("<DLCManager> {0} is the file that the list describes, so no copy of it can mend it",
                             local.Name);
    // Counted once for each run, as it is said, where it ends the start: start-up then judges it after a sync.
    // Another such file is only not read.
    if (_beyondRepairNow.insert(local.Name).second && IsNeededToStart(local.Name))
        ++repairs;
}

void DLCManager::RepairFoundEarlier()
{
    // The update step that follows syncs them, once it knows what the server has.
    for (const std::string& name : std::exchange(_foundBeforeInit, {}))
        Repair(name, false);
}
