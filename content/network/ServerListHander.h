#pragma once

#include "engine/Engine.h"

struct ServerInfo {
    static void Describe(Engine::Type<ServerInfo>& type);

    int id = 0;
    std::string name;
    std::string ip;
    std::string port;
};

/// The developer scene: a button for each game server that the gateway knows. A click starts the game against it.
class ServerListHander : public Engine::Component {
public:
    static void Describe(Engine::Type<ServerListHander>& type);

    /// The gateway's base address, from app.txt.
    static std::string ReadGateway();
    Engine::Sequence GetServer();
    /// Adds the buttons that are missing.
    void ShowLists();
    void OnClick(int index);

    Ref<Engine::Transform> listRoot;
    Ref<Engine::SceneObject> buttonTemplate; ///< Its first child carries the label.
    int btnCnt = 0;
    List<ServerInfo> srvList{{999, "本地", "127.0.0.1", "10188"}};

private:
    void OnStart() override;
    void AddServers(const std::string& reply);
};
