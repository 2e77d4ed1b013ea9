#pragma once

#include "content/sync/WebRequestDownloadHelper.h"

/// A download of the background service, which here runs on the ordinary HTTP client. The service holds each download
/// until it is disposed, across restarts of the start scene too.
class BackgroundDownloadHelper : public WebRequestDownloadHelper {
public:
    BackgroundDownloadHelper(const std::string& url, const std::string& cachePath);
    static void ClearLastBootDownloads();

    void Dispose() override;
    std::string ToString() const override;

private:
    std::string _filePath; ///< Relative to the data folder.
};
