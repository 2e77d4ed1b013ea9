#pragma once

#include "content/network/NetSession.h"

#include <array>
#include <thread>

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

/// One attempt to connect, and the connection that it gives, on an I/O thread of its own. Destroying it joins that
/// thread, so no callback of a replaced attempt can reach the session. For SocketClient's use only.
class TcpConnection {
public:
    using Endpoints = std::vector<asio::ip::tcp::endpoint>;
    enum class State { Connecting, Connected, Refused };

    /// Blocks. All of the answer is of the first address's family; it is empty for an unknown host.
    static Endpoints Resolve(const std::string& host, int port);

    TcpConnection(NetSession& session, const Endpoints& endpoints, int maxFrameLength);
    /// What was written before still goes out, as far as the system takes it at once.
    ~TcpConnection();

    /// Frames leave whole and in order.
    void Write(Engine::Bytes frame);

    std::atomic<State> state = State::Connecting;
    std::atomic<bool> failed = false; ///< A read or write failed, or the peer closed or broke the protocol.

private:
    static constexpr std::size_t MAX_READ = 8192;

    void Run();
    void OnConnect(std::error_code error);
    void BeginRead();
    void Flush();

    NetSession& _session;
    NetFrame::Parser _parser;
    asio::io_context _io{1};
    asio::executor_work_guard<asio::io_context::executor_type> _work{_io.get_executor()};
    asio::ip::tcp::socket _socket{_io};
    std::array<std::uint8_t, MAX_READ> _byteBuffer;
    std::deque<Engine::Bytes> _unsent;
    std::size_t _sentOfFirst = 0;
    std::thread _thread;
};
