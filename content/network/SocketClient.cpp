/*
 * Holds at most one TcpConnection and logs its course. ConnectServer creates it, Poll drops it
 * once the connect was refused, and the status queries read the atomics that its I/O thread sets.
 * A null _client means that no attempt exists, and the queries and WriteMessage then answer false.
 */
#include "content/network/SocketClient.h"

#include "content/network/TcpConnection.h"

SocketClient::SocketClient(NetSession& session, Logger log) : _session(session), _log(log) {}

// Defined here because the unique_ptr needs the complete TcpConnection to delete it.
SocketClient::~SocketClient() = default;

void SocketClient::ConnectServer(const std::string& host, int port)
{
    Close(CloseReason::NewAttempt);
    try {
        const TcpConnection::Endpoints endpoints = TcpConnection::Resolve(host, port);
        if (endpoints.empty())
            return _log(LogLevel::Error, "host invalid");
        if (endpoints.front().address().is_v6())
            _log(LogLevel::Warning, "!!!!!!current is use ipv6 net work");
        else
            _log(LogLevel::Info, "use ipv4");
        _log(LogLevel::Info, "host=" + host + "port=" + std::to_string(port));
        _client = std::make_unique<TcpConnection>(_session, endpoints, maxFrameLength);
    } catch (const std::exception& error) {
        _log(LogLevel::Error, std::string("close socket! connect server exception error=") + error.what());
        // When the constructor threw, _client is already null, but Close still logs the reason.
        Close(CloseReason::CannotStart);
    }
}

void SocketClient::Poll()
{
    // The refusal is picked up here, not on the I/O thread, because closing joins that thread.
    if (_client && _client->state == TcpConnection::State::Refused)
        Close(CloseReason::ConnectFailed);
}

void SocketClient::Close(CloseReason reason)
{
    _client.reset();
    _log(LogLevel::Info, "<Socket> CloseSocket reason: " + std::to_string(static_cast<int>(reason)));
}

bool SocketClient::WriteMessage(int msgID, Engine::ByteSpan message, int cid, int sid)
{
    if (!IsClientConnected())
        return false;
    _client->Write(NetFrame::Encode(msgID, message, cid, sid));
    return true;
}

bool SocketClient::HasConnected() const
{
    return _client && _client->state == TcpConnection::State::Connected;
}

bool SocketClient::IsException() const
{
    return _client && _client->failed;
}

// Leaves `state` alone, so IsClientConnected can be true again afterwards.
void SocketClient::ClearException()
{
    if (_client)
        _client->failed = false;
}
