#pragma once

#include <chrono>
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
    /// `Stall` sends half the body and then nothing, holding the connection open until the server stops. `Trickle`
    /// sends the body in `TricklePieces` pieces, `TrickleGap` apart: slow in all, yet never silent for long.
    enum class Fault { None, HttpError, WrongBody, CutConnection, Stall, Trickle };
    static constexpr int TricklePieces = 30;
    static constexpr std::chrono::milliseconds TrickleGap{50};

    /// With a folder, it also serves the files in it.
    explicit WebServer(std::string folder = "");
    ~WebServer();

    /// Without a closing slash.
    std::string Url() const;
    /// For GET and POST alike.
    void Serve(const std::string& path, std::string body, int status = 200);
    /// The next `count` requests whose path holds `part` get the fault.
    void Fail(const std::string& part, Fault fault, int count);
    /// While it refuses, nothing listens on its port: a request gets no answer at all, as from a host out of reach.
    void Refuse(bool refusing);
    std::vector<Request> Requests() const;
    /// Forgets the requests, and answers their paths.
    std::vector<std::string> TakePaths();

private:
    struct Running;
    std::unique_ptr<Running> _running;
};

} // namespace Testing
