/*
 * Starts an HTTP download into a cache file as soon as it is constructed, and can sum up its
 * progress, error and address as text.
 */
#include "content/sync/WebRequestDownloadHelper.h"

#include "engine/core/Strings.h"

WebRequestDownloadHelper::WebRequestDownloadHelper(const std::string& url, const std::string& cachePath)
    : _url(url), _asyncObj(Engine::HttpRequest::Send({.url = url, .file = cachePath}))
{}

std::string WebRequestDownloadHelper::ToString() const
{
    return Engine::Strings::Format("isDone: {0}\nprogress: {1}\nerror: {2}\nurl: {3}\n", IsDone(), progress(), error(),
                                   _url);
}
