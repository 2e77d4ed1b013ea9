#pragma once

#include "engine/scene/Sequence.h"

#include <string>

/// One download into a file, which a sequence can wait on.
class AbsDownloadHelper : public Engine::AsyncOperation {
public:
    /// The download starts at once. The folder of `cachePath` must exist.
    static Ref<AbsDownloadHelper> CreateHelper(const std::string& url, const std::string& cachePath);
    /// Ends the background downloads of an earlier start.
    static void ClearLastBootCache();

    virtual bool keepWaiting() const = 0;
    /// From 0 to 1.
    virtual float progress() const = 0;
    virtual bool hasError() const = 0;
    virtual std::string error() const = 0;
    /// Whether the server answered at all: a failure with an answer, such as an error status or a transfer cut
    /// short, is the server's or the file's, not the network's.
    virtual bool reachedServer() const = 0;
    /// A download still under way is aborted, and its file removed.
    virtual void Dispose() {}
    /// For the log.
    virtual std::string ToString() const = 0;

    bool IsDone() const final { return !keepWaiting(); }
    float Progress() const final { return progress(); }

    static inline bool useBackDownload = false;
};
