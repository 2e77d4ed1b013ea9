#pragma once

#include "content/network/NetSession.h"

#include <memory>
#include <string>

class TcpConnection;

/// The main thread's end of the game-server connection. What arrives goes to the session.
class SocketClient {
public:
    /// The numbers appear in the log.
    enum class CloseReason { Removed = 1, NewAttempt = 2, CannotStart = 3, ConnectFailed = 4 };
    enum class LogLevel { Info, Warning, Error };
    /// Called on the main thread only.
    using Logger = void (*)(LogLevel level, const std::string& line);

    SocketClient(NetSession& session, Logger log);
    ~SocketClient();

    /// Replaces the running attempt. Only the name lookup blocks.
    void ConnectServer(const std::string& host, int port);
    /// Once a frame: closes an attempt that has failed.
    void Poll();
    void Close(CloseReason reason);
    void OnRemove() { Close(CloseReason::Removed); }

    /// False, with nothing sent, unless IsClientConnected.
    bool WriteMessage(int msgID, Engine::ByteSpan message, int cid, int sid);
    /// Whether the present attempt came up, whatever happened to it since.
    bool HasConnected() const;
    bool IsClientConnected() const { return HasConnected() && !IsException(); }
    /// A read or write failed, or the peer closed or broke the protocol.
    bool IsException() const;
    void ClearException();

    /// A received frame that claims to be longer breaks the protocol. A change applies from the next attempt on.
    static inline int maxFrameLength = 16 << 20;

private:
    NetSession& _session;
    Logger _log;
    std::unique_ptr<TcpConnection> _client;
};
