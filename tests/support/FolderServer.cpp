/*
 * Serves a folder's files over HTTP from a thread of its own, reading each file afresh for every
 * request. A GET is logged first and may use up a planned fault, which then decides how its answer
 * is spoilt. The log and the fault are shared between the test's thread and the server's handlers,
 * so both are touched only under the state's mutex.
 */
#include "tests/support/FolderServer.h"

#include "engine/core/Files.h"

#include <utility>

#include <httplib.h>

namespace Testing {

struct FolderServer::State {
    Fault Record(const std::string& path)
    {
        const std::lock_guard guard(lock);
        requests.push_back(path);
        // A request that does not match leaves the count alone. After a count of 2, two matching
        // requests get the fault and the third is served normally.
        if (faultsLeft == 0 || path.find(faultyPart) == path.npos)
            return Fault::None;
        --faultsLeft;
        return fault;
    }

    void Answer(const std::string& path, httplib::Response& response)
    {
        constexpr const char* Binary = "application/octet-stream";
        const Fault due = Record(path);
        std::optional<std::string> body = Engine::Files::ReadText(folder + path);
        // A missing file answers 404 whatever fault is due, though Record has already counted that
        // fault as spent.
        if (!body || due == Fault::HttpError) {
            response.status = body ? 503 : 404;
        } else if (due == Fault::CutConnection) {
            // The full size is announced but only half is sent, 500 bytes of 1000, and returning
            // false drops the connection. The body is captured by copy because the provider runs
            // after this method has returned.
            response.set_content_provider(body->size(), Binary,
                                          [body](std::size_t, std::size_t, httplib::DataSink& sink) {
                                              sink.write(body->data(), body->size() / 2);
                                              return false;
                                          });
        } else {
            if (due == Fault::WrongBody)
                body->back() ^= 1;
            response.set_content(*body, Binary);
        }
    }

    std::string folder;
    httplib::Server server;
    std::thread thread;
    int port = 0;

    std::mutex lock;
    std::vector<std::string> requests;
    std::string faultyPart;
    Fault fault = Fault::None;
    int faultsLeft = 0;
};

FolderServer::FolderServer(const std::string& folder) : _state(std::make_unique<State>())
{
    State& state = *_state;
    state.folder = folder;
    state.server.set_keep_alive_max_count(1);
    state.server.set_tcp_nodelay(true);
    state.server.Get(".*", [&state](const auto& request, auto& response) { state.Answer(request.path, response); });
    state.port = state.server.bind_to_any_port("127.0.0.1");
    if (state.port < 0)
        throw std::runtime_error("Cannot listen on the loopback address");
    state.thread = std::thread([&state] { state.server.listen_after_bind(); });
    // httplib's stop has no effect before the server runs, so a destructor that came too early
    // would wait in join for ever.
    while (!state.server.is_running())
        std::this_thread::yield();
}

FolderServer::~FolderServer()
{
    _state->server.stop();
    _state->thread.join();
}

std::string FolderServer::Url() const
{
    return "http://127.0.0.1:" + std::to_string(_state->port);
}

void FolderServer::Fail(const std::string& part, Fault fault, int count)
{
    const std::lock_guard guard(_state->lock);
    _state->faultyPart = part;
    _state->fault = fault;
    _state->faultsLeft = count;
}

std::vector<std::string> FolderServer::TakeRequests()
{
    const std::lock_guard guard(_state->lock);
    return std::exchange(_state->requests, {});
}

} // namespace Testing
