#pragma once

#include "engine/device/Device.h"
#include "engine/scene/SceneObject.h"

class IBootView;

/// Takes the app from its start scene to the moment when the scripts own the game, a step a frame, and then passes on
/// the back key, pausing and quitting. Its object and the UI root survive every scene load but a restart.
class Boot : public Engine::Component {
public:
    static constexpr const char* SceneName = "Game";

    static void Describe(Engine::Type<Boot>& type);

    /// Restarts the app at the end of the frame. AppConst, the log file and the SDK's state carry over.
    static void ReBoot();
    void SaveScreen();

    static inline Ref<Boot> instance;
    Engine::Reachability m_NetState = Engine::Reachability::None; ///< Storage for the scripts.

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnPause(bool pause) override;
    void OnQuit() override;
    void OnDestroy() override;
    static void handleEscape();

    void SurviveSceneLoads();
    void OnSceneReplacing(const std::string& sceneName);

    Engine::Sequence Bootstrap();
    void Step_Init();
    Engine::Sequence Step_Update();
    Engine::Sequence Step_Load();
    Engine::Sequence LoadContent();
    Engine::Sequence SyncRepairs();
    static Ref<Engine::SceneObject> LoadAssetUpdate();
    static Ref<IBootView> CreateView();

    Ref<IBootView> _assetsUpdate;
    std::vector<Ref<Engine::SceneObject>> _survivors;
};
