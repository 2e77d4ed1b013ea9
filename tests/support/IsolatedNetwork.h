#pragma once

#include <string>

namespace Testing {

/// While it lives, the calling thread, and the threads and programs that it starts from then on, are in a network of
/// their own that has only loopback, up. That takes the right to administer the network, which root has; without it
/// nothing changes. A fixture may derive from it, ahead of the bases that start servers.
class IsolatedNetwork {
public:
    IsolatedNetwork();
    ~IsolatedNetwork();
    IsolatedNetwork(const IsolatedNetwork&) = delete;
    IsolatedNetwork& operator=(const IsolatedNetwork&) = delete;

    bool IsIsolated() const { return _previous >= 0; }
    /// Why the kernel refused the network of its own; empty when it did not.
    const std::string& Refusal() const { return _refusal; }

private:
    void Leave();

    int _previous = -1; ///< The namespace to return to.
    std::string _refusal;
};

} // namespace Testing
