#pragma once

#include "engine/Engine.h"

/// Deactivates its object a while after each enable.
class FxSetFalse : public Engine::Component {
public:
    static void Describe(Engine::Type<FxSetFalse>& type);

    float durTime = 0; ///< Game seconds.

private:
    void OnEnable() override { countDownTime = durTime; }
    void OnFrame() override;

    float countDownTime = 0;
};
