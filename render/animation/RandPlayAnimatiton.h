#pragma once

#include "engine/Engine.h"

namespace Engine {
class Animator;
}

/// Plays the animator's state "lapai" at random intervals, with its own effect, until the animator is back in "ready".
class RandPlayAnimatiton : public Engine::Component {
public:
    static void Describe(Engine::Type<RandPlayAnimatiton>& type);

    float m_RandTimeBegin = 5;
    float m_RandTimeEnd = 10;
    Ref<Engine::Transform> Effect0; ///< Shown at rest.
    Ref<Engine::Transform> Effect1; ///< Restarted with each flourish.

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void StartWaiting();

    Ref<Engine::Animator> m_Animator;
    float mDtimeInter = 0; ///< The seconds to wait.
    float m_DTime = 0;
    bool isLapai = false;
};
