#pragma once

#include "engine/Engine.h"

namespace Engine {
class VideoPlayer;
}

/// Shows the intro video the first time that the game runs.
class CGEffect : public Engine::Component {
public:
    static void Describe(Engine::Type<CGEffect>& type);

    /// Its object goes as soon as the video is not playing.
    void SetToDestroy() { m_isNeedToDestroy = true; }
    void ReShowCG();

    Ref<Engine::Transform> m_ShowUI; ///< Without it nothing is shown.
    Ref<Engine::VideoPlayer> m_Vp;
    Ref<Engine::Transform> m_Btn;
    bool m_ReshowCG = false; ///< For the scripts' own use.

private:
    void OnCreate() override;
    void OnFrame() override;

    bool m_isNeedToDestroy = false;
};
