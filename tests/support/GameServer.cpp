/*
 * Plays the server's side of one TCP connection with plain blocking sockets, under the control of
 * the test's own thread. The constructor binds, Listen or ListenFull opens the queue, and Accept
 * takes a caller, which Send and Receive then talk to. Time limits on the sockets end a wait that
 * lasts too long, and a failed call becomes an exception.
 */
#include "tests/support/GameServer.h"

#include <chrono>
#include <memory>
#include <system_error>
#include <thread>
#include <utility>

#include <netdb.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <unistd.h>

namespace Testing {
namespace {

constexpr std::chrono::seconds Patience(10);

// Passes results of zero and above through, so it can wrap a call in place. It reads errno, so
// nothing may come between the failing call and this check.
template <class Result>
Result Checked(Result result)
{
    if (result < 0)
        throw std::system_error(errno, std::generic_category(), "The test server failed");
    return result;
}

// On Linux the receive limit also bounds accept, and the send limit also bounds connect.
void LimitWaits(int socket)
{
    const timeval limit{Patience.count(), 0};
    for (const int option : {SO_RCVTIMEO, SO_SNDTIMEO})
        setsockopt(socket, SOL_SOCKET, option, &limit, sizeof limit);
}

} // namespace

GameServer::GameServer(const std::string& address)
{
    addrinfo* found = nullptr;
    const addrinfo hints{.ai_flags = AI_NUMERICHOST};
    // Port 0 lets the kernel choose a free port, which getsockname reads back below. A numeric
    // host needs no name lookup.
    Checked(getaddrinfo(address.c_str(), "0", &hints, &found));
    const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> owned(found, &freeaddrinfo);
    _listener = Checked(socket(found->ai_family, SOCK_STREAM | SOCK_CLOEXEC, 0));
    LimitWaits(_listener);
    Checked(bind(_listener, found->ai_addr, found->ai_addrlen));
    _addressLength = sizeof _address;
    Checked(getsockname(_listener, reinterpret_cast<sockaddr*>(&_address), &_addressLength));
    // Both families keep the port in the same place.
    _port = ntohs(reinterpret_cast<const sockaddr_in*>(&_address)->sin_port);
}

GameServer::~GameServer()
{
    HangUp();
    for (const int filler : _fillers)
        close(filler);
    close(_listener);
}

std::vector<std::string> GameServer::Addresses()
{
    try {
        // Binding to ::1 fails on a machine without IPv6 loopback, and that failure is the answer.
        const GameServer probe("::1");
        return {"127.0.0.1", "::1"};
    } catch (const std::system_error&) {
        return {"127.0.0.1"};
    }
}

void GameServer::Listen() const
{
    Checked(listen(_listener, SOMAXCONN));
}

void GameServer::ListenFull()
{
    // A backlog of 1 holds two finished calls; a third caller's handshake is then dropped, and it asks again later.
    Checked(listen(_listener, 1));
    for (int filler = 0; filler < 2; ++filler) {
        _fillers.push_back(Checked(socket(_address.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0)));
        LimitWaits(_fillers.back());
        Checked(connect(_fillers.back(), reinterpret_cast<const sockaddr*>(&_address), _addressLength));
    }
}

void GameServer::MakeRoom()
{
    // The queue is first in, first out, so these accepts take the fillers before any later caller.
    // The list is emptied first, so that the destructor does not close the same descriptors again.
    for (const int filler : std::exchange(_fillers, {})) {
        close(Checked(accept(_listener, nullptr, nullptr)));
        close(filler);
    }
}

void GameServer::Accept()
{
    HangUp();
    _peer = Checked(accept(_listener, nullptr, nullptr));
    LimitWaits(_peer);
    const int on = 1;
    setsockopt(_peer, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

bool GameServer::HasCaller() const
{
    // A listening socket is readable once a finished connection waits in its queue. The zero
    // timeout makes this a look, not a wait.
    pollfd waiting{_listener, POLLIN};
    return poll(&waiting, 1, 0) > 0;
}

void GameServer::Send(Engine::ByteSpan bytes) const
{
    // One send may take only part of the bytes, so the rest is offered again. MSG_NOSIGNAL turns a
    // closed peer into an error instead of a signal that ends the process.
    while (!bytes.empty())
        bytes = bytes.subspan(Checked(send(_peer, bytes.data(), bytes.size(), MSG_NOSIGNAL)));
}

Engine::Bytes GameServer::Receive(std::size_t count) const
{
    Engine::Bytes bytes(count);
    // A result of zero means that the client closed before sending anything, which leaves the
    // returned bytes empty.
    bytes.resize(Checked(recv(_peer, bytes.data(), count, MSG_WAITALL)));
    return bytes;
}

void GameServer::HangUp()
{
    if (_peer >= 0)
        close(std::exchange(_peer, -1));
}

bool Eventually(const std::function<bool()>& condition)
{
    // The condition is tested before the clock, so it runs at least once.
    const auto deadline = std::chrono::steady_clock::now() + Patience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

} // namespace Testing
