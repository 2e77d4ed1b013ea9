#pragma once

#include "engine/Engine.h"

namespace Engine {
class MeshRenderer;
}

/// Fades its object's shared material in and out, then deactivates the object. All users of the material fade along.
class BlackFade : public Engine::Component {
public:
    static void Describe(Engine::Type<BlackFade>& type);

    float m_LiveTime = 1;
    float m_FadeTimeF = 0.1f; ///< The fade-in lasts this many seconds divided by `m_LiveTime`.
    float m_FadeTimeB = 0.2f; ///< The fade-out, likewise.

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;
    void ApplyColor();

    Ref<Engine::MeshRenderer> m_Render;
    float m_Time = 0; ///< Seconds left.
};
