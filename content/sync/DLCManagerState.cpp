/*
 * Brings the record of installed content into line with the disk and with a file list, leaving in
 * STATE_NONE each file that still has to be synced. Init loads the saved state, then picks the
 * downloaded list or the app's own by revision. The files in the store are checked first, then
 * each track is compared with its entry in the chosen list, and AdoptRepo adds missing default
 * files and saves. LoadState has to come before all of this, as the later steps walk LocalFiles
 * and read _savedAsWanted.
 */
#include "content/sync/DLCManager.h"

#include "content/crypto/CDK.h"
#include "content/io/ContentName.h"
#include "content/io/FileStream.h"
#include "content/packages/FSLayer.h"
#include "content/sync/AbsDownloadHelper.h"
#include "content/sync/ContentStore.h"
#include "foundation/config/AppConst.h"
#include "foundation/files/FileUtil.h"
#include "foundation/logging/Debugger.h"

using ContentStore::Mismatch;

namespace {

std::string Md5Text(const FileTrack& track)
{
    return Tessar::FSLayer::Array2Hex(track.Md5, Md5Size);
}

void DeleteFileOf(const FileTrack& local)
{
    ContentStore::TryDelete(ContentStore::PathOf(local.Name));
}

/// Has the file downloaded whole.
void Discard(FileTrack& local)
{
    local.State = FileTrack::STATE_NONE;
    // At revision 0, GetPatches starts from the full-file part, whose FromRev is 0 too, and not
    // from a patch that would need the deleted file.
    local.Rev = 0;
    local.Size = 0;
    DeleteFileOf(local);
}

/// Whether the store holds exactly this file. Any other file of that name is deleted, as it would hide the app's copy.
bool KeepIfIntact(const FileTrack& track)
{
    const bool intact = ContentStore::Matches(ContentStore::PathOf(track.Name), track);
    if (!intact)
        DeleteFileOf(track);
    return intact;
}

/// The app's copy is taken over when the file is next opened.
void UsePackagedCopy(FileTrack& local, const FileTrack& pkg)
{
    // An entry that is not STATE_SYNC in the app's list has no copy in the app to fall back on.
    if (pkg.State != FileTrack::STATE_SYNC)
        return Discard(local);
    local.MarkCurrent(pkg);
    DeleteFileOf(local);
}

// Settles a file that is older than the app's list: the app's copy wins, then an upgrade of the
// stored file, and only when neither is possible is the stored file given up.
void ReconcileOlderWithPkg(FileTrack& local, const FileTrack& pkg)
{
    if (pkg.State == FileTrack::STATE_SYNC) {
        Debugger::Log("<Update> use newer file from package {0} {1} -> {2}", local.Name, local.Rev, pkg.Rev);
        UsePackagedCopy(local, pkg);
    } else if (pkg.State == FileTrack::STATE_NONE && pkg.Upgradable(local.Rev)) {
        Debugger::Log("<Update> use previous file from local {0}, {1} -> {2}", local.Name, local.Rev, pkg.Rev);
        // File and revision stay, as a patch chain starts from them: at revision 3, with patches 3
        // to 5 and 5 to 6, GetPatches(3) gives both.
        local.State = FileTrack::STATE_NONE;
    } else if (pkg.State == FileTrack::STATE_NONE) {
        Debugger::Log("<Update> cannot update local file , will delete and sync {0} {1} -x-> {2}", local.Name,
                      local.Rev, pkg.Rev);
        Discard(local);
    }
}

/// `savedAsWanted`: the state file had it as to sync, so it may have been found damaged. Then the damage may be the
/// app's own copy's, which is only trusted if it matches, and otherwise fetched. A file merely missing from the store,
/// as the quick check finds the files that are read straight from the app, costs no digest.
void Reuse(FileTrack& local, const FileTrack& pkg, bool savedAsWanted)
{
    Debugger::Log("<Update> reuse file from previous install {0} {1}", local.Name, pkg.Rev);
    // Still in STATE_SYNC means that the disk check found nothing wrong, so the stored file stays
    // in use.
    if (local.State != FileTrack::STATE_NONE)
        return;
    Debugger::LogError("<Update> try to upgrade latest file {0} {1}", local.Name, local.Rev);
    const bool appCopyServes =
        pkg.State == FileTrack::STATE_SYNC && (!savedAsWanted || ContentStore::AppHasCopyOf(pkg));
    // KeepIfIntact stands first because it must run in either case: it deletes a stored file that
    // does not match, which would otherwise be read in place of the app's copy.
    if (KeepIfIntact(local) || appCopyServes)
        local.State = FileTrack::STATE_SYNC;
}

// Revisions are compared first, and size and MD5 only when they are equal. A local file of a
// higher revision keeps the state that the disk check gave it, so an app with an older list does
// not roll it back.
void ReconcileWithPkg(FileTrack& local, const FileTrack& pkg, bool savedAsWanted)
{
    if (local.Rev < pkg.Rev) {
        ReconcileOlderWithPkg(local, pkg);
    } else if (local.Rev > pkg.Rev) {
        Debugger::LogWarning("<Update> local file rev is greater than pkg {0} local:{1} pkg:{2}", local.Name, local.Rev,
                             pkg.Rev);
    } else if (local.SameContent(pkg)) {
        Reuse(local, pkg, savedAsWanted);
    } else {
        Debugger::LogError("<Update> local file mismatch with pkg config {0} pkg:{1}|{2} local{3}|{4}", local.Name,
                           pkg.Size, Md5Text(pkg), local.Size, Md5Text(local));
        UsePackagedCopy(local, pkg);
    }
}

// Unlike ReconcileWithPkg, this never looks at the State of the list's entry and has no app copy
// to take over: a file either stays, waits for an upgrade with its old revision kept, or is
// discarded.
void ReconcileWithRemote(FileTrack& local, const FileTrack& repo)
{
    if (local.Rev < repo.Rev && repo.Upgradable(local.Rev)) {
        Debugger::Log("<Update> will update dlc {0}, {1} -> {2}", local.Name, local.Rev, repo.Rev);
        local.State = FileTrack::STATE_NONE;
    } else if (local.Rev < repo.Rev) {
        Debugger::Log("<Update> dlc redownload {0} {1} -x-> {2}", local.Name, local.Rev, repo.Rev);
        Discard(local);
    } else if (local.Rev > repo.Rev) {
        Debugger::Log("<Update> local dlc is newer {0} local:{1} repo:{2}", local.Name, local.Rev, repo.Rev);
    } else if (!local.SameContent(repo)) {
        Debugger::LogError("<Update> local file mismatch with pkg config {0} repo:{1}|{2} local{3}|{4}", local.Name,
                           repo.Size, Md5Text(repo), local.Size, Md5Text(local));
        Discard(local);
    }
}

/// A full disk must not keep an install that is whole from starting.
void CreateStoreFolders()
{
    try {
        ContentStore::CreateFolderOf(ContentStore::CachePath());
    } catch (const std::exception& error) {
        Debugger::LogException(error);
    }
}

} // namespace

void DLCManager::Init()
{
    CreateStoreFolders();
    AbsDownloadHelper::ClearLastBootCache();
    if (!AppConst::UpdatableResource())
        return;

    LoadState();
    const Ref<FileList> downloaded = LoadLocalRepo();
    const Ref<FileList> packaged = LoadPkgRepo();
    // With downloaded revision 12 and packaged 10, the downloaded list rules. With 10 and 10 the
    // app's list does, as it also does when there is no usable downloaded one.
    if (downloaded && (!packaged || downloaded->Rev > packaged->Rev)) {
        LocalFSStateCheck(true);
        UpdateStateWithRemoteFileList(*downloaded);
    } else if (packaged) {
        // Both lists exist here and the app's is at least as new. The downloaded one is deleted,
        // so the next start without a new download comes here with this false and checks sizes
        // only.
        const bool appWasUpdated = static_cast<bool>(downloaded);
        if (appWasUpdated)
            TryDelete(ContentStore::PathOf(FileList::FileName));
        LocalFSStateCheck(!appWasUpdated);
        UpdateStateWithPkgFileList(*packaged);
    }
    // Comes last, since Repair can only judge a file by its track: names reported before
    // LocalFiles existed were merely collected.
    RepairFoundEarlier();
}

void DLCManager::LoadState()
{
    // A fresh list, because loading adds to what is there. If the state file is missing or
    // damaged, whatever could be read is kept, and AdoptRepo adds the default files that are
    // lacking.
    LocalFiles = New<FileList>();
    LocalFiles->LoadFromFile(ContentStore::StatePath());
    _savedAsWanted.clear();
    for (const Ref<FileTrack>& track : LocalFiles->Tracks()) {
        ContentStore::Recover(track->Name);
        // Noted now, because LocalFSStateCheck will also set STATE_NONE on files that are only
        // missing from the store, and Reuse must tell the two cases apart.
        if (track->State != FileTrack::STATE_SYNC)
            _savedAsWanted.insert(track->Name);
        // In a damaged state, a file would be neither used nor synced.
        if (track->State != FileTrack::STATE_SYNC)
            track->State = FileTrack::STATE_NONE;
    }
}

bool DLCManager::SaveState() const
{
    // A disk that fails once must not cost the record of a file just installed: it is tried once more.
    for (int tries = 1;; ++tries) {
        try {
            // The whole state is built in memory before the file on disk is touched, so an error
            // while writing out the tracks leaves the old state file as it was.
            Tessar::MemoryStream state;
            LocalFiles->DumpToStream(state);
            Engine::Files::Replace(ContentStore::StatePath(), state.ToBytes());
            return true;
        } catch (const std::exception& error) {
            // The first failure passes in silence and the loop goes round again; the second is
            // logged and answered with false.
            if (tries == 2) {
                Debugger::LogException(error);
                return false;
            }
        }
    }
}

Ref<FileList> DLCManager::LoadLocalRepo()
{
    const std::string path = ContentStore::PathOf(FileList::FileName);
    if (!Tessar::FileExists(path))
        return nullptr;
    const Ref<FileList> repo = New<FileList>();
    if (!repo->LoadFromFile(path)) {
        Debugger::LogError("<DLCManager> local repo file corrupted, load file list failed");
        return nullptr;
    }
    // A list can be read without error and still lack a file that every install needs. It is then
    // refused as a whole, and Init turns to the app's list.
    for (const std::string& name : GetDefaultDLC()) {
        if (!repo->Find(name)) {
            Debugger::LogError("<DLCManager> local repo file corrupted, missing default dlc " + name);
            return nullptr;
        }
    }
    return repo;
}

Ref<FileList> DLCManager::LoadPkgRepo()
{
    const std::optional<Engine::Bytes> block = FileUtil::GetDataFromWWW(AppConst::packageABPath + FileList::FileName);
    if (!block)
        return nullptr;
    const Ref<FileList> repo = New<FileList>();
    Tessar::ViewStream stream(*block);
    // The app's list is packed and encrypted, whereas LoadLocalRepo reads the downloaded one as
    // plain data.
    repo->LoadFromEncryptedStream(stream, CDK::key);
    return repo;
}

// Applies the list that now lies in the store, without checking the files on disk again. When that
// list is missing or refused, the tracks stay as they were and the answer is false.
bool DLCManager::ReloadLocalRepo()
{
    const Ref<FileList> repo = LoadLocalRepo();
    if (repo)
        UpdateStateWithRemoteFileList(*repo);
    return static_cast<bool>(repo);
}

void DLCManager::LocalFSStateCheck(bool quick)
{
    for (const Ref<FileTrack>& track : LocalFiles->Tracks()) {
        const std::string path = ContentStore::PathOf(track->Name);
        // The quick check sees sizes only: a file of 100 bytes with one wrong byte passes it, and
        // fails the full check by its MD5.
        const Mismatch mismatch =
            quick ? ContentStore::CheckSize(path, track->Size) : ContentStore::Check(path, track->Size, track->Md5);
        if (mismatch == Mismatch::None)
            continue;
        if (mismatch == Mismatch::Missing)
            Debugger::Log("<FSCheck> local file not presented in new pkg, will sync {0}", track->Name);
        else if (mismatch == Mismatch::Size)
            Debugger::Log("<FSCheck> local file size mismatch, remove and sync {0}", track->Name);
        else
            Debugger::Log("<FSCheck> local file checksum mismatch, remove and sync {0}", track->Name);
        // Only the state changes. Revision, size and MD5 are still needed, as the reconciling that
        // follows compares them and may set STATE_SYNC again for a file that the app carries.
        track->State = FileTrack::STATE_NONE;
        TryDelete(path);
    }
}

void DLCManager::UpdateStateWithPkgFileList(FileList& repo)
{
    // Tracks returns a copy, so Untrack may remove entries from the map during the loop.
    for (const Ref<FileTrack>& local : LocalFiles->Tracks()) {
        if (const Ref<FileTrack> pkg = repo.Find(local->Name)) {
            ReconcileWithPkg(*local, *pkg, _savedAsWanted.contains(local->Name));
        } else {
            Debugger::Log("<Update>  local file not presented in new pkg, remove {0}", local->Name);
            Untrack(*local);
        }
    }
    // Files that are new in the app's list are taken up only if the app carries them. Default
    // files that it merely lists are added by AdoptRepo.
    for (const Ref<FileTrack>& pkg : repo.Tracks()) {
        if (pkg->State != FileTrack::STATE_SYNC || LocalFiles->Find(pkg->Name))
            continue;
        Debugger::LogWarning("<Update> use package new file name:{0} rev:{1}", pkg->Name, pkg->Rev);
        // AddToLocal has already marked the track as current, on the strength of the app's copy.
        // The call is made for its side effect: a leftover file of that name that does not match
        // is deleted.
        KeepIfIntact(*AddToLocal(pkg->Name, pkg));
    }
    AdoptRepo(repo);
}

void DLCManager::UpdateStateWithRemoteFileList(FileList& repo)
{
    for (const Ref<FileTrack>& local : LocalFiles->Tracks()) {
        if (const Ref<FileTrack> remote = repo.Find(local->Name)) {
            ReconcileWithRemote(*local, *remote);
        } else {
            Debugger::LogError("<Update> local file not presented in new remote filelist, remove {0}", local->Name);
            Untrack(*local);
        }
    }
    AdoptRepo(repo);
}

void DLCManager::Untrack(const FileTrack& local)
{
    DeleteFileOf(local);
    LocalFiles->FileListMap.Remove(local.Name);
}

// Ends both ways of reconciling. It must run after the tracks are compared, since it stamps
// LocalFiles with the list's revision and saves the result.
void DLCManager::AdoptRepo(FileList& repo)
{
    for (const std::string& name : GetDefaultDLC()) {
        if (LocalFiles->Find(name))
            continue;
        if (const Ref<FileTrack> offered = repo.Find(name)) {
            Debugger::LogWarning("<Update> add default dlc:{0} will update to rev:{1}", name, offered->Rev);
            // Without a reference the track keeps revision 0 and STATE_NONE, so the file is wanted
            // whole.
            AddToLocal(name, nullptr);
        } else if (!name.starts_with(Tessar::LanguagePrefix)) {
            Debugger::LogWarning("<Update> missing default dlc config {0}", name);
        }
    }
    LocalRepo = repo;
    LocalFiles->Rev = repo.Rev;
    SaveState();
}

Ref<FileTrack> DLCManager::AddToLocal(const std::string& fn, Ref<FileTrack> repoFileTrack)
{
    // The name becomes part of a path in the store, so one that could lead elsewhere is refused
    // before anything is recorded.
    if (!Tessar::IsSafeName(fn))
        throw std::invalid_argument("Not a content name: " + fn);
    const Ref<FileTrack> track = New<FileTrack>(fn);
    if (repoFileTrack)
        track->MarkCurrent(*repoFileTrack);
    // Replaces a track that already has this name; the callers here look for one first.
    LocalFiles->FileListMap[fn] = track;
    return track;
}
