/*
 * Runs one socket on one thread. Once the constructor has started that thread, the parser, the
 * socket and _unsent are used only by handlers running on it and need no lock. Other threads see
 * the two atomics, and reach the socket by posting.
 */
#include "content/network/TcpConnection.h"

#include <asio/connect.hpp>
#include <asio/post.hpp>

using asio::ip::tcp;

TcpConnection::Endpoints TcpConnection::Resolve(const std::string& host, int port)
{
    // 65536 or -1 throws, which SocketClient logs before it closes with CannotStart.
    if (!std::in_range<std::uint16_t>(port))
        throw std::out_of_range("The port " + std::to_string(port) + " is out of range");
    Endpoints endpoints;
    if (host.empty())
        return endpoints;
    asio::io_context io;
    std::error_code unknownHost;
    // The first address sets the family: of v6, v4, v6, the v4 one is dropped.
    for (const auto& entry :
         tcp::resolver(io).resolve(host, std::to_string(port), tcp::resolver::numeric_service, unknownHost))
        if (endpoints.empty() || entry.endpoint().protocol() == endpoints.front().protocol())
            endpoints.push_back(entry.endpoint());
    return endpoints;
}

TcpConnection::TcpConnection(NetSession& session, const Endpoints& endpoints, int maxFrameLength)
    : _session(session), _parser(session, maxFrameLength)
{
    asio::async_connect(_socket, endpoints, [this](std::error_code error, const tcp::endpoint&) { OnConnect(error); });
    _thread = std::thread([this] { Run(); });
}

TcpConnection::~TcpConnection()
{
    // Posted behind the frames already written, so that their handlers run first. The work guard
    // keeps run() going until then.
    asio::post(_io, [this] { _io.stop(); });
    _thread.join();
}

void TcpConnection::Run()
{
    try {
        _io.run();
    } catch (const std::exception&) {
        failed = true;
    }
}

void TcpConnection::OnConnect(std::error_code error)
{
    if (!error)
        _socket.set_option(tcp::no_delay(true), error);
    // A failure here counts as refused, so a Connected socket never blocks in Flush.
    if (!error)
        _socket.non_blocking(true, error);
    state = error ? State::Refused : State::Connected;
    if (error)
        return;
    _session.OnConnected();
    BeginRead();
}

void TcpConnection::BeginRead()
{
    _socket.async_read_some(asio::buffer(_byteBuffer), [this](std::error_code error, std::size_t length) {
        if (!error && _parser.OnReceive({_byteBuffer.data(), length}))
            BeginRead();
        else
            failed = true;
    });
}

void TcpConnection::Write(Engine::Bytes frame)
{
    asio::post(_io, [this, frame = std::move(frame)]() mutable {
        _unsent.push_back(std::move(frame));
        // With more frames queued, an earlier Flush is already waiting for room and will send this
        // one too.
        if (_unsent.size() == 1)
            Flush();
    });
}

/// Writes directly and waits only for room, so that a frame sent just before a close is not left in a queue.
void TcpConnection::Flush()
{
    std::error_code error;
    while (!_unsent.empty() && !error) {
        // After 300 of 1000 bytes, _sentOfFirst is 300 and the next pass offers the remaining 700.
        _sentOfFirst += _socket.write_some(asio::buffer(_unsent.front()) + _sentOfFirst, error);
        if (_sentOfFirst == _unsent.front().size()) {
            _unsent.pop_front();
            _sentOfFirst = 0;
        }
    }
    if (error == asio::error::would_block) {
        _socket.async_wait(tcp::socket::wait_write, [this](std::error_code) { Flush(); });
    } else if (error) {
        _unsent.clear();
        _sentOfFirst = 0;
        failed = true;
    }
}
