/*
 * Runs the game server connection from the main thread. SendConnect makes a socket and starts a
 * sequence that redials until it is up; the socket reports through _session, which puts events in
 * _events, and Tick hands these to the Lua handlers once a frame. The net status steers it all: it
 * decides whether messages are counted, keep-alives run, a reconnect may start, or Tick does
 * anything. Handlers and log lines can run scripts that change the status or replace the socket,
 * so both are read again after such calls. Init must have fetched the handlers before events can
 * reach the scripts.
 */
#include "content/network/NetworkManager.h"

#include "content/network/SocketClient.h"
#include "foundation/config/AppConst.h"
#include "foundation/logging/Debugger.h"
#include "foundation/lua/LuaManager.h"

using Engine::Reachability;

namespace {

const Engine::ResetHook reset([] { NetworkManager::instance = nullptr; });

void LogSocketLine(SocketClient::LogLevel level, const std::string& line)
{
    switch (level) {
    case SocketClient::LogLevel::Info: return Debugger::Log(line);
    case SocketClient::LogLevel::Warning: return Debugger::LogWarning(line);
    case SocketClient::LogLevel::Error: return Debugger::LogError(line);
    }
}

/// The lookup has already logged a missing handler.
template <class... Arguments>
void CallHandler(const Engine::LuaFunction& handler, const Arguments&... arguments)
{
    if (handler)
        handler.Call(arguments...);
}

/// The fraction keeps the players of a server that has just come back from all dialling at once.
float RetryDelay()
{
    constexpr int Steps = 1000;
    // Adds a random part of about a second at most: a time-out of 5 with a draw of 250 waits 5.25
    // seconds.
    return static_cast<float>(AppConst::connectTimeOut) + static_cast<float>(Engine::Random::Range(0, Steps)) / Steps;
}

} // namespace

ENGINE_TYPE(NetworkManager, Engine::Component);

// Static, so AddEvent works without an instance and the queue outlives any one manager.
NetEventQueue NetworkManager::_events;

void NetworkManager::Describe(Engine::Type<NetworkManager>& type)
{
    type.StaticField("instance", &instance)
        .Property("netStatus", &NetworkManager::GetNetStatus, &NetworkManager::SetNetStatus)
        .Property("sid", &NetworkManager::Sid, &NetworkManager::SetSid)
        .Field("cid", &NetworkManager::cid, Engine::ScriptOnly)
        .Field("dExceptionTime", &NetworkManager::dExceptionTime, Engine::ScriptOnly)
        .Method("Init", &NetworkManager::Init)
        .Method("SendConnect", &NetworkManager::SendConnect)
        .Method("Send", &NetworkManager::Send)
        .Method("ReConnect", &NetworkManager::ReConnect)
        .Method("NetworkSocketClose", &NetworkManager::NetworkSocketClose)
        .Holds(&NetworkManager::_onSocket, &NetworkManager::_reConnect, &NetworkManager::_luaPing,
               &NetworkManager::_reLogin);
}

void NetworkManager::OnCreate()
{
    instance = this;
}

void NetworkManager::OnDestroy()
{
    // Goes past NetworkSocketClose, which would log the removal as an error.
    RemoveSocket();
    // The queue is shared by all instances, so events left here would reach the next manager.
    _events.Clear();
    Engine::Log::Info("<NetworkManager> OnDestroy!");
}

void NetworkManager::Init()
{
    _onSocket = LuaManager::FindFunction("Network.Response");
    _reConnect = LuaManager::FindFunction("Network.OnReConnect");
    _luaPing = LuaManager::FindFunction("Network.CSPing");
    _reLogin = LuaManager::FindFunction("Network.OnSocketException");
}

void NetworkManager::SendConnect(const std::string& host, int port)
{
    if (IsDestroyed())
        return;
    _netState = Engine::Device::Current().NetworkReachability();
    AppConst::loginHost = host;
    AppConst::loginPort = std::to_string(port);
    NetworkSocketClose();
    // Ends the redial loop of an earlier connect, so that two loops do not dial side by side.
    StopAllSequences();
    // Idle, the manager would neither dial again nor close a failed attempt until this one came up.
    if (GetNetStatus() == NetStatus::NoReconnect)
        SetNetStatus(NetStatus::None);
    ShareIgnoredMessages();

    // The local copy keeps the socket alive through ConnectServer even if a script replaces
    // _socket meanwhile.
    const auto socket = _socket = std::make_shared<SocketClient>(_session, &LogSocketLine);
    socket->ConnectServer(host, port);
    StartSequence(ConnectTimeOut(host, port));
}

// Host and port are taken by value because the sequence goes on after the caller's own strings may
// be gone.
Engine::Sequence NetworkManager::ConnectTimeOut(std::string host, int port)
{
    for (;;) {
        co_await Engine::Seconds(RetryDelay());
        // Read after the wait, since the socket may have been removed in the meantime; the loop
        // then ends.
        const auto socket = _socket;
        if (!socket || socket->HasConnected() || GetNetStatus() == NetStatus::NoReconnect)
            co_return;
        socket->ConnectServer(host, port);
    }
}

void NetworkManager::Send(int msgID, const Engine::Bytes& buffer)
{
    ShareIgnoredMessages();
    if (!AppConst::ignoreMsgs.Contains(msgID) && GetNetStatus() == NetStatus::Login)
        cid = static_cast<int>(static_cast<unsigned>(cid) + 1);
    if (_socket && !_socket->WriteMessage(msgID, buffer, cid, Sid()))
        ReConnect();
}

void NetworkManager::ReConnect()
{
    const int status = GetNetStatus();
    // A reconnect needs a connection that was up or logged in, and a second call during one does
    // nothing.
    if (status == NetStatus::None || status == NetStatus::Reconnecting || status == NetStatus::NoReconnect)
        return;
    Engine::Log::Error("客户端开始重连exec ReConnect");
    const std::optional<int> port = Engine::Strings::ParseInt(AppConst::loginPort);
    // Checked before the status changes, so a bad port throws without leaving the manager in
    // Reconnecting.
    if (!port)
        throw std::invalid_argument("The login port '" + AppConst::loginPort + "' is not a number");
    SetNetStatus(NetStatus::Reconnecting);
    SendConnect(AppConst::loginHost, *port);
    Engine::Log::Error("ReConnect SendConnect");
    CallHandler(_reConnect);
}

void NetworkManager::NetworkSocketClose()
{
    if (RemoveSocket())
        Engine::Log::Error("断开网络连接");
}

bool NetworkManager::RemoveSocket()
{
    // The member is emptied before OnRemove runs, so a socket that a script sets up during that
    // call is not lost.
    const auto socket = std::exchange(_socket, nullptr);
    if (socket)
        socket->OnRemove();
    return socket != nullptr;
}

void NetworkManager::AddEvent(int event, std::optional<Engine::Bytes> data)
{
    _events.Add({event, std::move(data)});
}

/// Scripts may change the set at any time, so the I/O thread works from a copy.
void NetworkManager::ShareIgnoredMessages()
{
    _ignoredIds.clear();
    for (const auto& [id, listed] : AppConst::ignoreMsgs)
        _ignoredIds.push_back(id);
    _session.SetIgnoredMessages(_ignoredIds);
}

void NetworkManager::OnFrame()
{
    Tick(Engine::Time::UnscaledDelta());
}

void NetworkManager::Tick(float dt)
{
    if (GetNetStatus() == NetStatus::NoReconnect)
        return;
    if (const auto socket = _socket) {
        ShareIgnoredMessages();
        socket->Poll();
        CheckForFailure(*socket, dt);
    }
    // Comes before the status step below, so scripts that hear of a new connection can set their
    // own status; only an untouched NeedStopReconnect moves on to WaitReconnect.
    DeliverEvents();
    if (GetNetStatus() == NetStatus::Login)
        KeepAlive(dt);
    else if (GetNetStatus() == NetStatus::NeedStopReconnect)
        SetNetStatus(NetStatus::WaitReconnect);
}

/// Only a return from the background is looked into here. In the foreground the next Send finds the failure.
void NetworkManager::CheckForFailure(SocketClient& socket, float dt)
{
    dExceptionTime -= dt;
    // The countdown may run far below zero; it starts again at 1.5 seconds only once a failure is
    // acted on.
    if (dExceptionTime > 0 || !socket.IsException() || _isforntBack != Background::Returned)
        return;
    // Uses up the return from the background, so one return leads to one reaction at most.
    _isforntBack = Background::NoReturn;
    socket.ClearException();
    dExceptionTime = FailureCheckSeconds;

    const Reachability now = Engine::Device::Current().NetworkReachability();
    // Both networks must be known and differ to count as a switch. If either is None, the scripts
    // decide through _reLogin.
    if (_netState != Reachability::None && now != Reachability::None && now != _netState) {
        Debugger::LogWarning("<NetworkManager> ReConnect Due to network switch");
        ReConnect();
    } else {
        CallHandler(_reLogin);
    }
}

void NetworkManager::DeliverEvents()
{
    _events.Flip();
    while (const std::optional<NetEvent> event = _events.Take()) {
        if (event->body)
            CallHandler(_onSocket, event->id, *event->body);
        else
            CallHandler(_onSocket, event->id);
    }
}

void NetworkManager::KeepAlive(float dt)
{
    if (!_socket || _socket->IsException())
        return;
    durPingTime -= dt;
    if (durPingTime > 0)
        return;
    // Restarted before the call, so the next keep-alive is due a full 30 seconds of Login ticks
    // later.
    durPingTime = PING_DURATION;
    CallHandler(_luaPing);
}

void NetworkManager::OnPause(bool paused)
{
    // Only an unpause that finds Left counts as a return; every other call records Left.
    const bool returned = !paused && _isforntBack == Background::Left;
    _isforntBack = returned ? Background::Returned : Background::Left;
    if (returned)
        durPingTime = PING_DURATION;
}
