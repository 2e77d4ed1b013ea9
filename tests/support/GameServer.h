#pragma once

#include "engine/core/Bytes.h"

#include <functional>
#include <string>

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
};

/// Waits, by the wall clock, for what another thread does. False after ten seconds.
bool Eventually(const std::function<bool()>& condition);

} // namespace Testing
