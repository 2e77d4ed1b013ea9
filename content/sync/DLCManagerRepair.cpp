#include "content/sync/DLCManager.h"

#include "content/io/FileStream.h"
#include "content/packages/FSLayer.h"
#include "content/sync/ContentStore.h"
#include "engine/core/Files.h"
#include "foundation/config/AppConst.h"
#include "foundation/files/FileUtil.h"
#include "foundation/logging/Debugger.h"
#include "foundation/utilities/Utils.h"

namespace {

/// Puts the app's copy of the file in the store, when the app carries exactly the file that `track` describes.
bool RestoreAppCopy(const FileTrack& track)
{
    const std::optional<Engine::Bytes> copy = FileUtil::GetDataFromWWW(AppConst::packageABPath + track.Name);
    if (!copy || !std::cmp_equal(copy->size(), track.Size) ||
        !Tessar::FSLayer::ArrayEQ(Utils::md5str(Engine::AsText(*copy)), track.Md5, Md5Size))
        return false;
    try {
        // A package still open on the damaged file keeps reading that one.
        Engine::Files::Replace(ContentStore::PathOf(track.Name), *copy);
        return true;
    } catch (const std::exception& error) {
        Debugger::LogException(error);
        return false;
    }
}

} // namespace

void DLCManager::ReportDamaged(const std::string& fn, const std::string& failure)
{
    const std::string name = Engine::Strings::ToLower(fn);
    // Some files are read straight from the app when the store has none.
    const std::string stored = AppConst::resourcesPath + name;
    const std::string& path = Tessar::FileExists(stored) ? stored : AppConst::packageABPath + name;
    Debugger::LogError("<DLCManager> the installed file {0} is damaged: {1}", path, failure);
    if (instance)
        instance->Repair(name);
}

void DLCManager::Repair(const std::string& name)
{
    const Ref<FileTrack> local = LocalFiles && AppConst::UpdatableResource() ? LocalFiles->Find(name) : nullptr;
    if (!local)
        return;
    ++repairs;
    if (local->State == FileTrack::STATE_SYNC && RestoreAppCopy(*local)) {
        Debugger::Log("<DLCManager> {0} is taken from the app again", name);
        return;
    }
    Debugger::Log("<DLCManager> {0} will be synced again", name);
    TryDelete(ContentStore::PathOf(name));
    local->State = FileTrack::STATE_NONE;
    SaveState();
}
