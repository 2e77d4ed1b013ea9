#pragma once

#include "engine/core/Bytes.h"
#include "engine/scene/Sequence.h"

#include <memory>
#include <optional>

namespace Engine {

/// An HTTP or HTTPS request, with certificates checked and redirects followed. Its results change only at the start
/// of a frame. It runs to its end whether or not anyone holds it.
class HttpRequest : public AsyncOperation {
public:
    struct Options {
        std::string url;                       ///< One without a scheme fails.
        float timeout = 0;                     ///< Wall seconds for the whole request; 0 is none.
        std::optional<std::string> body = {};  ///< Makes it a POST.
        std::string method = {};               ///< In place of GET or POST.
        std::vector<std::string> headers = {}; ///< "Name: value"
        /// Streams the answer to this file, whose folder must exist. A failure takes back what was written.
        std::string file = {};
        bool append = false;
    };

    /// Starts at once.
    static Ref<HttpRequest> Send(Options options);
    /// Answers a finished request. Without a time-out of its own it gets 100 seconds.
    static Ref<HttpRequest> SendAndWait(Options options);
    static void WaitForAll(float wallSeconds);

    /// Wall seconds in which a transfer must receive a byte, or it fails; 0 is no limit. A setting of the app.
    static constexpr float DefaultStallLimit = 30;
    static inline float stallLimit = DefaultStallLimit;

    HttpRequest();
    ~HttpRequest() override;

    bool IsDone() const override { return _done; }
    float Progress() const override;
    /// Empty on success. A status of 400 or more is an error, and so is a failed write.
    const std::string& Error() const { return _error; }
    int Status() const { return _status; }
    const Bytes& Body() const { return _body; }
    std::string Text() const { return std::string(AsText(_body)); }
    std::int64_t DownloadedBytes() const { return _downloaded; }
    /// Ends it now, with an error. Nothing once it is done.
    void Abort();

private:
    friend class HttpClient;
    struct Transfer;

    std::unique_ptr<Transfer> _transfer;
    std::string _error;
    Bytes _body;
    std::int64_t _downloaded = 0;
    std::int64_t _total = 0;
    int _status = 0;
    bool _done = false;
};

} // namespace Engine
