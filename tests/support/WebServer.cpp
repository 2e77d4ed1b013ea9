/*
 * Runs an httplib server on a thread of its own and answers GET and POST through one function,
 * which notes the request, takes a fault that is due, and finds the page or file. Tests and
 * handlers share the pages, requests and fault under one mutex. Slow and broken bodies are sent
 * after the handler has let go of it, so `stopping`, which ends them, is atomic. The port is kept,
 * so that the server can go away and come back at the same URL.
 */
#include "tests/support/WebServer.h"

#include "engine/core/Files.h"

#include <httplib.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>

namespace Testing {

struct WebServer::Running {
    using Page = std::pair<int, std::string>;

    // A page given to Serve wins over a file of the same path. The path is without its query, so a
    // page "/list" also answers "/list?v=2".
    Page Find(const std::string& path) const
    {
        if (const auto page = pages.find(path); page != pages.end())
            return page->second;
        const std::optional<std::string> file = folder.empty() ? std::nullopt : Engine::Files::ReadText(folder + path);
        return file ? Page(200, *file) : Page(404, "");
    }

    // The caller holds the mutex. Only a matching path uses up a fault: with "maps" and a count of
    // 2, a request for "/base" leaves both.
    Fault TakeFault(const std::string& path)
    {
        if (faultsLeft == 0 || path.find(faultyPart) == path.npos)
            return Fault::None;
        --faultsLeft;
        return fault;
    }

    void Answer(const httplib::Request& request, httplib::Response& response)
    {
        constexpr const char* Binary = "application/octet-stream";
        const std::lock_guard lock(mutex);
        // Noted before the fault is chosen, so requests that fail are in the list too.
        requests.push_back({request.target, request.get_header_value("Content-Type"), request.body});
        const Fault due = TakeFault(request.path);
        auto [status, body] = due == Fault::HttpError ? Page(503, "") : Find(request.path);
        response.status = status;
        if (due == Fault::WrongBody)
            body.back() ^= 1;
        // The provider runs after this method has returned, so it holds its own copy of the body.
        if (due == Fault::Trickle)
            return response.set_content_provider(
                body.size(), Binary, [this, body = body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                    // At least one byte, or a body of under 30 would never advance. The division
                    // rounds down: 615 bytes go out as 30 pieces of 20 and a last one of 15.
                    const std::size_t piece = std::max<std::size_t>(body.size() / TricklePieces, 1);
                    sink.write(body.data() + offset, std::min(piece, body.size() - offset));
                    std::this_thread::sleep_for(TrickleGap);
                    return !stopping;
                });
        if (due != Fault::CutConnection && due != Fault::Stall)
            return response.set_content(body, Binary);
        response.set_content_provider(body.size(), Binary,
                                      [this, due, body = body](auto, auto, httplib::DataSink& sink) {
                                          // The response has announced the full length, so the
                                          // client can tell that the body is short: of 9 bytes it
                                          // gets 4. CutConnection then passes the loop, and
                                          // `false` makes httplib drop the connection.
                                          sink.write(body.data(), body.size() / 2);
                                          while (due == Fault::Stall && !stopping)
                                              std::this_thread::sleep_for(std::chrono::milliseconds(10));
                                          return false;
                                      });
    }

    void Listen()
    {
        thread = std::thread([this] { server.listen_after_bind(); });
        // Returns only once the server runs, so that a request or a stop right afterwards finds it
        // running.
        while (!server.is_running())
            std::this_thread::yield();
    }
    void StopListening()
    {
        server.stop();
        thread.join();
    }

    httplib::Server server;
    std::thread thread;
    // While this is true, `thread` has been joined and nothing listens.
    bool refusing = false;
    int port = 0;
    std::mutex mutex;
    std::string folder;
    std::map<std::string, Page> pages;
    std::vector<Request> requests;
    std::string faultyPart;
    Fault fault = Fault::None;
    int faultsLeft = 0;
    std::atomic<bool> stopping = false;
};

WebServer::WebServer(std::string folder) : _running(std::make_unique<Running>())
{
    Running& running = *_running;
    running.folder = std::move(folder);
    // `running` refers to the heap object, so the handler can use it after the constructor has
    // ended.
    const httplib::Server::Handler answer = [&running](const auto& request, auto& response) {
        running.Answer(request, response);
    };
    // A connection that is kept alive would hold up the server's end.
    running.server.set_keep_alive_max_count(1).Get(".*", answer).Post(".*", answer);
    running.port = running.server.bind_to_any_port("127.0.0.1");
    running.Listen();
}

WebServer::~WebServer()
{
    // Comes first, because a stalled answer waits for this flag, and the server's thread waits for
    // the answer before it can be joined.
    _running->stopping = true;
    // A server that refuses has joined its thread already, and a second join would throw.
    if (!_running->refusing)
        _running->StopListening();
}

void WebServer::Refuse(bool refusing)
{
    Running& running = *_running;
    // A repeated call ends here, so the thread is not joined twice, nor the port bound while it is
    // in use.
    if (std::exchange(running.refusing, refusing) == refusing)
        return;
    if (refusing)
        return running.StopListening();
    if (!running.server.bind_to_port("127.0.0.1", running.port))
        throw std::runtime_error("The port " + std::to_string(running.port) + " was taken meanwhile");
    running.Listen();
}

std::string WebServer::Url() const
{
    return "http://127.0.0.1:" + std::to_string(_running->port);
}

void WebServer::Serve(const std::string& path, std::string body, int status)
{
    const std::lock_guard lock(_running->mutex);
    _running->pages[path] = {status, std::move(body)};
}

std::vector<WebServer::Request> WebServer::Requests() const
{
    const std::lock_guard lock(_running->mutex);
    // A copy made under the lock, as handlers may add requests while the caller reads.
    return _running->requests;
}

// Replaces the fault set before, even if it had requests left.
void WebServer::Fail(const std::string& part, Fault fault, int count)
{
    const std::lock_guard lock(_running->mutex);
    _running->faultyPart = part;
    _running->fault = fault;
    _running->faultsLeft = count;
}

std::vector<std::string> WebServer::TakePaths()
{
    const std::lock_guard lock(_running->mutex);
    std::vector<std::string> paths;
    // Without a "?", `find` gives npos and the whole target stays.
    for (const Request& request : std::exchange(_running->requests, {}))
        paths.push_back(request.target.substr(0, request.target.find('?')));
    return paths;
}

} // namespace Testing
