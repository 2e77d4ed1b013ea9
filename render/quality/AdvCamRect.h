#pragma once

#include "engine/Engine.h"

/// On a screen wider than the game was made for, narrows the camera beside it to a centred column.
class AdvCamRect : public Engine::Component {
public:
    static void Describe(Engine::Type<AdvCamRect>& type);

    static inline float m_ScreenWP = 1; ///< The share of the screen's width that is kept.
    static inline float m_ScreenHP = 1;

private:
    void OnCreate() override;
};
