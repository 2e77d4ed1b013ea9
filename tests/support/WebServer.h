#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Testing {

/// A real HTTP server on a free loopback port. A path that it was not given answers 404.
class WebServer {
public:
    struct Request {
        std::string target; ///< With its query.
        std::string contentType;
        std::string body;
    };

    WebServer();
    ~WebServer();

    /// Without a closing slash.
    std::string Url() const;
    /// For GET and POST alike.
    void Serve(const std::string& path, std::string body, int status = 200);
    std::vector<Request> Requests() const;

private:
    struct Running;
    std::unique_ptr<Running> _running;
};

} // namespace Testing
