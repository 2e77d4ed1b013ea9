#pragma once

#include "engine/core/Bytes.h"

#include <functional>
#include <string>
#include <vector>

#include <sys/socket.h>

namespace Testing {

/// A TCP server on a loopback port, worked step by step by the test. A step that cannot be done within some seconds
/// throws.
class GameServer {
public:
    /// The port is taken at once, but connections are refused until Listen.
    explicit GameServer(const std::string& address = "127.0.0.1");
    GameServer(const GameServer&) = delete;
    ~GameServer();

    /// The loopback addresses that this machine has.
    static std::vector<std::string> Addresses();

    int Port() const { return _port; }
    void Listen() const;
    /// Listens with the queue of callers already full, so that the kernel leaves a new caller's connect unanswered.
    /// MakeRoom takes those calls and ends them; the caller then comes up when it asks again, about a second after it
    /// began, and Accept takes it.
    void ListenFull();
    void MakeRoom();
    /// Replaces the present connection.
    void Accept();
    bool HasCaller() const;
    void Send(Engine::ByteSpan bytes) const;
    /// Fewer bytes only when the client has closed.
    Engine::Bytes Receive(std::size_t count) const;
    void HangUp();

private:
    int _listener = -1;
    int _peer = -1;
    int _port = 0;
    sockaddr_storage _address{};
    socklen_t _addressLength = 0;
    std::vector<int> _fillers; ///< Our own calls that fill the queue.
};

/// Waits, by the wall clock, for what another thread does. False after ten seconds.
bool Eventually(const std::function<bool()>& condition);

} // namespace Testing
