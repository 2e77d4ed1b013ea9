#pragma once

#include "content/sync/AbsDownloadHelper.h"
#include "engine/net/HttpRequest.h"

/// An HTTP GET streamed into a file, without a time-out but for the HTTP client's stall limit.
class WebRequestDownloadHelper : public AbsDownloadHelper {
public:
    WebRequestDownloadHelper(const std::string& url, const std::string& cachePath);

    bool keepWaiting() const override { return !_asyncObj->IsDone(); }
    float progress() const override { return _asyncObj->Progress(); }
    bool hasError() const override { return !error().empty(); }
    std::string error() const override { return _asyncObj->Error(); }
    bool reachedServer() const override { return _asyncObj->Status() != 0 || _asyncObj->DownloadedBytes() > 0; }
    void Dispose() override { _asyncObj->Abort(); }
    std::string ToString() const override;

protected:
    std::string _url;

private:
    Ref<Engine::HttpRequest> _asyncObj;
};
