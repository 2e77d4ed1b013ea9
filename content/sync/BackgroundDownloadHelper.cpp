/*
 * Extends the web download with a list that holds a reference to each background download until it
 * is disposed or a reset empties the list, so that leftovers can be found and ended.
 */
#include "content/sync/BackgroundDownloadHelper.h"

#include "engine/core/Reset.h"
#include "foundation/config/AppConst.h"
#include "foundation/logging/Debugger.h"

namespace {

List<Ref<BackgroundDownloadHelper>> heldDownloads;
const Engine::ResetHook reset([] { heldDownloads = {}; });

} // namespace

// The prefix is cut for _filePath only; the base class gets the full path. With a data folder of
// "/data/", "/data/a.bin" is kept as "a.bin".
BackgroundDownloadHelper::BackgroundDownloadHelper(const std::string& url, const std::string& cachePath)
    : WebRequestDownloadHelper(url, cachePath),
      _filePath(cachePath.starts_with(AppConst::persistPath) ? cachePath.substr(AppConst::persistPath.size())
                                                             : cachePath)
{
    heldDownloads.Add(this);
}

void BackgroundDownloadHelper::ClearLastBootDownloads()
{
    if (heldDownloads.IsEmpty())
        return;
    Debugger::LogError("<DLCManager> has last boot back downloads,dispose its");
    // Dispose takes the download out of heldDownloads, so the loop walks a snapshot.
    for (const Ref<BackgroundDownloadHelper>& download : heldDownloads.Snapshot())
        download->Dispose();
}

void BackgroundDownloadHelper::Dispose()
{
    WebRequestDownloadHelper::Dispose();
    // Comes last, since the list may hold the last reference to this object.
    heldDownloads.Remove(this);
}

std::string BackgroundDownloadHelper::ToString() const
{
    const char* status = keepWaiting() ? "Downloading" : hasError() ? "Failed" : "Done";
    return Engine::Strings::Format("status: {0}\nerror: {1}\nkeepWaiting: {2}\nprogress: {3}\nurl: {4}\nfilePath: {5}",
                                   status, error(), keepWaiting(), progress(), _url, _filePath);
}
