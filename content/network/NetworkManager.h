#pragma once

#include "content/network/NetSession.h"
#include "engine/Engine.h"
#include "engine/device/Device.h"
#include "engine/script/LuaValue.h"

#include <memory>

class SocketClient;

/// The connection to the game server. It numbers outgoing messages, hands received ones to the Lua function
/// Network.Response, asks for keep-alives and reconnects; the scripts build and parse the bodies.
class NetworkManager : public Engine::Component {
public:
    static constexpr float PING_DURATION = 30;

    static void Describe(Engine::Type<NetworkManager>& type);

    /// Fetches the scripts' handlers.
    void Init();
    /// Replaces the connection, and dials again after each time-out until the new one is up.
    void SendConnect(const std::string& host, int port);
    /// On a connection that is down it reconnects instead, and the message is lost.
    void Send(int msgID, const Engine::Bytes& buffer);
    void ReConnect();
    void NetworkSocketClose();
    /// From any thread.
    static void AddEvent(int event, std::optional<Engine::Bytes> data);
    void Tick(float dt);

    /// One of NetStatus.
    int GetNetStatus() const { return _session.netStatus; }
    void SetNetStatus(int status) { _session.netStatus = status; }
    int Sid() const { return _session.sid; }
    void SetSid(int sid) { _session.sid = sid; }

    static inline Ref<NetworkManager> instance;

    int cid = 0;
    float dExceptionTime = FailureCheckSeconds; ///< Until the next check for a failed socket.
    float durPingTime = PING_DURATION;          ///< Until the next keep-alive.

private:
    static constexpr float FailureCheckSeconds = 1.5f;
    enum class Background { NoReturn = -999, Left = -1, Returned = 1 };

    void OnCreate() override;
    void OnFrame() override;
    void OnPause(bool paused) override;
    void OnDestroy() override;

    Engine::Sequence ConnectTimeOut(std::string host, int port);
    bool RemoveSocket();
    void ShareIgnoredMessages();
    void CheckForFailure(SocketClient& socket, float dt);
    void DeliverEvents();
    void KeepAlive(float dt);

    static NetEventQueue _events;

    NetSession _session{_events};
    std::shared_ptr<SocketClient> _socket; ///< Call it through a copy: its log lines can run scripts that replace it.
    std::vector<int> _ignoredIds;
    Engine::Reachability _netState = Engine::Reachability::None; ///< When the last connect began.
    Engine::LuaFunction _onSocket;
    Engine::LuaFunction _reConnect;
    Engine::LuaFunction _luaPing;
    Engine::LuaFunction _reLogin;
    Background _isforntBack = Background::NoReturn;
};
