#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Testing {

/// A static web server for one folder on a loopback port, which can be made to misbehave.
class FolderServer {
public:
    enum class Fault { None, HttpError, WrongBody, CutConnection };

    explicit FolderServer(const std::string& folder);
    ~FolderServer();

    /// Without a closing slash.
    std::string Url() const;
    /// The next `count` requests whose path holds `part` get the fault.
    void Fail(const std::string& part, Fault fault, int count);
    /// The paths asked for since the last call.
    std::vector<std::string> TakeRequests();

private:
    struct State;
    std::unique_ptr<State> _state;
};

} // namespace Testing
