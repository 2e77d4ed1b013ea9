#include "tests/support/WebServer.h"

#include <httplib.h>

#include <mutex>
#include <thread>

namespace Testing {

struct WebServer::Running {
    void Answer(const httplib::Request& request, httplib::Response& response)
    {
        const std::lock_guard lock(mutex);
        requests.push_back({request.target, request.get_header_value("Content-Type"), request.body});
        const auto page = pages.find(request.path);
        response.status = page == pages.end() ? 404 : page->second.first;
        if (page != pages.end())
            response.set_content(page->second.second, "application/octet-stream");
    }

    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::mutex mutex;
    std::map<std::string, std::pair<int, std::string>> pages;
    std::vector<Request> requests;
};

WebServer::WebServer() : _running(std::make_unique<Running>())
{
    Running& running = *_running;
    const httplib::Server::Handler answer = [&running](const auto& request, auto& response) { running.Answer(request, response); };
    // A connection that is kept alive would hold up the server's end.
    running.server.set_keep_alive_max_count(1).Get(".*", answer).Post(".*", answer);
    running.port = running.server.bind_to_any_port("127.0.0.1");
    running.thread = std::thread([&running] { running.server.listen_after_bind(); });
    while (!running.server.is_running())
        std::this_thread::yield();
}

WebServer::~WebServer()
{
    _running->server.stop();
    _running->thread.join();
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
    return _running->requests;
}

} // namespace Testing
