/*
 * Runs HTTP transfers through one libcurl multi handle, driven from the main thread. Sending lists
 * a request as active and starts it, and each frame's poll moves the transfers on and copies their
 * progress to the requests. A transfer's state lives in its Transfer until an outcome is set,
 * whether by curl, a stall, a failed start or an abort. Publish then moves the results into the
 * request, frees the Transfer and calls the handlers. Waiting for all requests only brings about
 * outcomes, and publishing them is left to the poll.
 */
#include "engine/net/HttpRequest.h"

#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/scene/Frame.h"

#include <chrono>
#include <cstring>
#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

namespace Engine {
namespace {

using Clock = std::chrono::steady_clock;

// Seconds allowed to a blocking request that sets no timeout of its own.
constexpr float BlockingTimeout = 100;
constexpr float LongestFrameWait = 1;
constexpr long MostRedirects = 10;
constexpr int FirstErrorStatus = 400;
// 256 << 20 is 268,435,456 bytes. Answers written to a file are not held to it.
constexpr std::size_t LargestBodyInMemory = 256 << 20;

} // namespace

// Curl keeps pointers to this object, its error buffer and the request body, so it must stay at
// one address until its handle is cleaned up.
struct HttpRequest::Transfer {
    ~Transfer()
    {
        // The handle goes first, because it refers to the header list.
        curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
        if (file >= 0)
            close(file);
    }

    Options options;
    CURL* easy = curl_easy_init();
    curl_slist* headers = nullptr;
    int file = -1;
    // Length of the file before the transfer, to which a failed append is cut back.
    off_t lengthBefore = 0;
    Bytes body;
    std::int64_t received = 0;
    Clock::time_point lastByte = Clock::now(); ///< Received, of the headers or the body, or sent.
    curl_off_t sent = 0;
    std::optional<std::string> outcome; ///< The error, empty for none, once the transfer is over.
    // Why Receive refused data. Curl itself would report only a general write error.
    std::string writeError;
    char detail[CURL_ERROR_SIZE] = {};
};

/// Drives every transfer from the main thread, without blocking it.
class HttpClient {
public:
    using Transfer = HttpRequest::Transfer;

    static void Begin(HttpRequest& request)
    {
        Transfer& transfer = *request._transfer;
        const HttpRequest::Options& options = transfer.options;
        // Listed before the checks, so that a request that fails at once is also published by the
        // poll, after the caller has had a chance to attach handlers.
        active.emplace_back(request);
        // Curl takes the address as a C string, so a zero character inside would cut it short.
        if (options.url.find("://") == std::string::npos || options.url.find('\0') != std::string::npos) {
            transfer.outcome = "Not an HTTP address: " + options.url;
            return;
        }
        if (!options.file.empty()) {
            transfer.file = open(options.file.c_str(),
                                 O_WRONLY | O_CREAT | O_CLOEXEC | (options.append ? O_APPEND : O_TRUNC), 0666);
            if (transfer.file < 0) {
                transfer.outcome = WriteError(transfer);
                return;
            }
            // 0 for a new or emptied file, and the existing length when appending.
            transfer.lengthBefore = lseek(transfer.file, 0, SEEK_END);
        }
        Configure(transfer);
        curl_multi_add_handle(Multi(), transfer.easy);
    }

    /// Moves the transfers on until `isEnough`, or for at most `seconds`.
    static void Pump(float seconds, const std::function<bool()>& isEnough)
    {
        const auto deadline = Clock::now() + std::chrono::duration<float>(seconds);
        // At least one round is made, so a time of 0 means a single turn without waiting. Later
        // rounds wait for network activity for up to 10 ms, by which the deadline can be overrun.
        for (;;) {
            int count = 0;
            curl_multi_perform(Multi(), &count);
            while (const CURLMsg* message = curl_multi_info_read(Multi(), &count)) {
                Transfer* transfer = nullptr;
                curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
                transfer->outcome = ErrorOf(*transfer, message->data.result);
            }
            EndStalled();
            if (isEnough() || Clock::now() >= deadline)
                return;
            curl_multi_poll(Multi(), nullptr, 0, 10, nullptr);
        }
    }

    static void WaitForAll(float seconds)
    {
        Pump(seconds, [] {
            return std::ranges::all_of(active,
                                       [](const Ref<HttpRequest>& r) { return r->_transfer->outcome.has_value(); });
        });
    }

    static void Poll()
    {
        if (active.empty())
            return;
        // With a fixed frame time the run must not depend on the network's speed.
        WaitForAll(Time::HasFixedFrameTime() ? LongestFrameWait : 0);
        // Works on a copy, because Publish removes requests from the list and handlers may send or
        // abort others. The check skips those that a handler has finished meanwhile.
        for (const Ref<HttpRequest>& request : std::vector(active))
            if (!request->_done)
                Publish(*request);
    }

    static void Publish(HttpRequest& request)
    {
        Transfer& transfer = *request._transfer;
        curl_off_t total = 0;
        long status = 0;
        // Curl gives -1 for an unknown length, which Progress treats like 0.
        curl_easy_getinfo(transfer.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
        request._total = total;
        request._downloaded = transfer.received;
        request._status = static_cast<int>(status);
        // While the transfer runs, only the progress is published.
        if (!transfer.outcome)
            return;

        // The handle must leave the multi handle before the Transfer, and the handle with it, is
        // destroyed.
        curl_multi_remove_handle(Multi(), transfer.easy);
        request._error = *transfer.outcome;
        if (!request._error.empty() && transfer.file >= 0) {
            // Undoes what was written: after a failed append to a file of 1000 bytes it is cut
            // back to 1000, while a file that began empty is deleted.
            if (transfer.lengthBefore == 0 || ftruncate(transfer.file, transfer.lengthBefore) != 0)
                unlink(transfer.options.file.c_str());
        }
        request._body = std::move(transfer.body);
        // Closes the file before the handlers run, so they can open the complete result.
        // `transfer` dangles from here on.
        request._transfer.reset();
        request._done = true;
        std::erase(active, Ref<HttpRequest>(request));
        Guarded([&] { request.completed(request); });
        // A handler that holds a reference to its own request would otherwise keep it alive.
        request.completed.Clear();
    }

    static void ShutDown()
    {
        while (!active.empty()) {
            // Cleared first, so that no handler runs during shutdown. Each abort takes its request
            // off the list, which ends the loop.
            active.back()->completed.Clear();
            active.back()->Abort();
        }
        curl_multi_cleanup(std::exchange(multi, nullptr));
    }

private:
    static CURLM* Multi() { return multi ? multi : multi = curl_multi_init(); }

    /// A peer that keeps the connection open and sends nothing would hold a transfer for ever.
    static void EndStalled()
    {
        // A limit of 0 or less turns the check off.
        if (HttpRequest::stallLimit <= 0)
            return;
        const auto limit = std::chrono::duration<float>(HttpRequest::stallLimit);
        const auto now = Clock::now();
        for (const Ref<HttpRequest>& request : active) {
            Transfer& transfer = *request->_transfer;
            // `lastByte` starts at the Transfer's creation, so a connection that is never answered
            // counts as stalled too.
            if (transfer.outcome || now - transfer.lastByte < limit)
                continue;
            transfer.outcome = "No data arrived for " + Strings::ToString(HttpRequest::stallLimit) + " s";
            curl_multi_remove_handle(Multi(), transfer.easy);
        }
    }

    static void Configure(Transfer& transfer)
    {
        const HttpRequest::Options& options = transfer.options;
        // `curl_easy_setopt` is variadic and converts nothing, so each value must have exactly the
        // type its option expects, hence the `1L`. An https address may redirect only to https,
        // and a timeout of 2.5 becomes 2500 ms, while 0 sets no limit.
        const auto set = [&](CURLoption option, auto value) { curl_easy_setopt(transfer.easy, option, value); };
        set(CURLOPT_URL, options.url.c_str());
        set(CURLOPT_PROTOCOLS_STR, "http,https");
        set(CURLOPT_REDIR_PROTOCOLS_STR, options.url.starts_with("https") ? "https" : "http,https");
        set(CURLOPT_FOLLOWLOCATION, 1L);
        set(CURLOPT_MAXREDIRS, MostRedirects);
        set(CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
        set(CURLOPT_NOSIGNAL, 1L);
        set(CURLOPT_BUFFERSIZE, 512L * 1024); // A frame's one turn then takes all that has arrived.
        set(CURLOPT_TIMEOUT_MS, static_cast<long>(options.timeout * 1000));
        set(CURLOPT_PRIVATE, &transfer);
        set(CURLOPT_ERRORBUFFER, transfer.detail);
        set(CURLOPT_WRITEFUNCTION, &Receive);
        set(CURLOPT_WRITEDATA, &transfer);
        set(CURLOPT_HEADERFUNCTION, &ReceiveHeader);
        set(CURLOPT_HEADERDATA, &transfer);
        set(CURLOPT_NOPROGRESS, 0L);
        set(CURLOPT_XFERINFOFUNCTION, &CountSent);
        set(CURLOPT_XFERINFODATA, &transfer);
        // Curl does not copy the body, which therefore stays in the options. With the size given,
        // zero bytes do not end it.
        if (options.body) {
            set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(options.body->size()));
            set(CURLOPT_POSTFIELDS, options.body->data());
        }
        // Replaces only the verb, so a PUT with a body still sends the body set above.
        if (!options.method.empty())
            set(CURLOPT_CUSTOMREQUEST, options.method.c_str());
        for (const std::string& header : options.headers)
            transfer.headers = curl_slist_append(transfer.headers, header.c_str());
        set(CURLOPT_HTTPHEADER, transfer.headers);
    }

    /// A peer that takes a long upload is not silent.
    static int CountSent(void* context, curl_off_t, curl_off_t, curl_off_t, curl_off_t sent)
    {
        Transfer& transfer = *static_cast<Transfer*>(context);
        // Curl calls this regularly even when nothing moves, so only a changed count is a sign of
        // life.
        if (sent != transfer.sent) {
            transfer.sent = sent;
            transfer.lastByte = Clock::now();
        }
        // Any other value would make curl abort the transfer.
        return 0;
    }

    static std::size_t ReceiveHeader(char*, std::size_t, std::size_t length, void* context)
    {
        static_cast<Transfer*>(context)->lastByte = Clock::now();
        return length;
    }

    static std::size_t Receive(char* data, std::size_t, std::size_t length, void* context)
    {
        Transfer& transfer = *static_cast<Transfer*>(context);
        transfer.lastByte = Clock::now();
        if (transfer.file < 0) {
            // Returning fewer bytes than were offered makes curl end the transfer with a write
            // error, which ErrorOf replaces with the text stored here.
            if (transfer.body.size() + length > LargestBodyInMemory)
                return transfer.writeError = "The answer is too large", 0;
            transfer.body.insert(transfer.body.end(), data, data + length);
        }
        // `write` may take only part: of 16384 bytes it may store 10000, and the next turn offers
        // the other 6384. An interrupted call counts as 0 bytes and is repeated.
        for (std::size_t done = 0; transfer.file >= 0 && done < length;) {
            const ssize_t written = write(transfer.file, data + done, length - done);
            if (written < 0 && errno != EINTR)
                return transfer.writeError = WriteError(transfer), 0;
            done += static_cast<std::size_t>(std::max<ssize_t>(written, 0));
        }
        transfer.received += static_cast<std::int64_t>(length);
        return length;
    }

    // Reads `errno`, so it must be called right after the failed call.
    static std::string WriteError(const Transfer& transfer)
    {
        return "Cannot write " + transfer.options.file + ": " + std::strerror(errno);
    }

    static std::string ErrorOf(const Transfer& transfer, CURLcode result)
    {
        // The most specific text wins: the write error, then curl's detail, then its general
        // message for the code.
        if (result != CURLE_OK)
            return !transfer.writeError.empty() ? transfer.writeError
                   : *transfer.detail           ? transfer.detail
                                                : curl_easy_strerror(result);
        long status = 0;
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
        // A 404 gives "HTTP 404" and a 204 no error. An answer held in memory is kept even with an
        // error status, but one written to a file is undone by Publish.
        return status >= FirstErrorStatus ? "HTTP " + std::to_string(status) : "";
    }

    static inline CURLM* multi = nullptr;
    // Holds a reference to each request, so one that its sender has dropped still runs to its end.
    static inline std::vector<Ref<HttpRequest>> active;
};

namespace {

const FrameSystem poll(Phase::Poll, HttpClient::Poll, -10);
const ResetHook reset([] {
    HttpClient::ShutDown();
    HttpRequest::stallLimit = HttpRequest::DefaultStallLimit;
});

} // namespace

// Defined here, where Transfer is complete, as destroying the pointer to it requires.
HttpRequest::HttpRequest() = default;
HttpRequest::~HttpRequest() = default;

Ref<HttpRequest> HttpRequest::Send(Options options)
{
    const auto request = New<HttpRequest>();
    request->_transfer = std::make_unique<Transfer>();
    request->_transfer->options = std::move(options);
    HttpClient::Begin(*request);
    // One turn starts the transfer now instead of at the next poll.
    HttpClient::Pump(0, [] { return true; });
    return request;
}

Ref<HttpRequest> HttpRequest::SendAndWait(Options options)
{
    // Without a limit the loop below could wait for ever on a server that keeps sending.
    options.timeout = options.timeout > 0 ? options.timeout : BlockingTimeout;
    const Ref<HttpRequest> request = Send(std::move(options));
    // Other transfers move on meanwhile, but their results wait for the poll.
    while (!request->_transfer->outcome)
        HttpClient::Pump(1, [&] { return request->_transfer->outcome.has_value(); });
    HttpClient::Publish(*request);
    return request;
}

void HttpRequest::WaitForAll(float wallSeconds)
{
    HttpClient::WaitForAll(wallSeconds);
}

float HttpRequest::Progress() const
{
    // 50 of 200 bytes give 0.25. With an unknown length it stays 0 until the request is done.
    return _done        ? 1
           : _total > 0 ? static_cast<float>(static_cast<double>(_downloaded) / static_cast<double>(_total))
                        : 0;
}

void HttpRequest::Abort()
{
    // Does nothing once the request is published. Before that, the handlers run within this call.
    if (_transfer) {
        _transfer->outcome = "Request aborted";
        HttpClient::Publish(*this);
    }
}

} // namespace Engine
