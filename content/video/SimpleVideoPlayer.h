#pragma once

#include "engine/Engine.h"

namespace Engine {
class VideoPlayer;
}

/// Gives a scene's video player the audio source beside it, and a blank target texture at every showing.
class SimpleVideoPlayer : public Engine::Component {
public:
    static void Describe(Engine::Type<SimpleVideoPlayer>& type);

private:
    void OnStart() override;
    void OnEnable() override { ReleaseTarget(); }
    void ReleaseTarget();

    Ref<Engine::VideoPlayer> m_Player;
};
