#include "content/sync/DLCManager.h"

#include "content/io/FileStream.h"
#include "content/packages/FSLayer.h"
#include "content/sync/ContentStore.h"
#include "foundation/config/AppConst.h"
#include "foundation/files/FileUtil.h"
#include "foundation/logging/Debugger.h"
#include "foundation/utilities/Utils.h"

namespace {

/// Whether the app package holds exactly the file that `track` describes, so that it can take the store's place.
bool AppCopyIsWhole(const FileTrack& track)
{
    const std::optional<Engine::Bytes> copy = FileUtil::GetDataFromWWW(AppConst::packageABPath + track.Name);
    return copy && std::cmp_equal(copy->size(), track.Size) &&
           Tessar::FSLayer::ArrayEQ(Utils::md5str(Engine::AsText(*copy)), track.Md5, Md5Size);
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
    TryDelete(ContentStore::PathOf(name));
    if (local->State == FileTrack::STATE_SYNC && AppCopyIsWhole(*local)) {
        Debugger::Log("<DLCManager> {0} will be taken from the app again", name);
    } else {
        Debugger::Log("<DLCManager> {0} will be synced again", name);
        local->State = FileTrack::STATE_NONE;
    }
    SaveState();
}
