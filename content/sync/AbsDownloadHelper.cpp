/*
 * Chooses the kind of download from useBackDownload at each call, so changing the flag affects
 * later helpers and not those already made.
 */
#include "content/sync/AbsDownloadHelper.h"

#include "content/sync/BackgroundDownloadHelper.h"
#include "content/sync/WebRequestDownloadHelper.h"
#include "engine/core/Reset.h"

static const Engine::ResetHook reset([] { AbsDownloadHelper::useBackDownload = false; });

Ref<AbsDownloadHelper> AbsDownloadHelper::CreateHelper(const std::string& url, const std::string& cachePath)
{
    if (useBackDownload)
        return New<BackgroundDownloadHelper>(url, cachePath);
    return New<WebRequestDownloadHelper>(url, cachePath);
}

void AbsDownloadHelper::ClearLastBootCache()
{
    // While the flag is off, downloads held from before are left alone.
    if (useBackDownload)
        BackgroundDownloadHelper::ClearLastBootDownloads();
}
