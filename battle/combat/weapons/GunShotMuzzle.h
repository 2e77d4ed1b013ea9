/*
 * A component that finds its line once and blinks it from enabling to disabling.
 */
#pragma once

#include "engine/Engine.h"

namespace Engine {
class LineRenderer;
}

/// Makes its object's line flicker.
class GunShotMuzzle : public Engine::Component {
public:
    static void Describe(Engine::Type<GunShotMuzzle>& type);

    Ref<Engine::LineRenderer> rend;

private:
    void OnCreate() override;
    void OnEnable() override;
    // Without this, enabling again would start a second blink beside the first.
    void OnDisable() override { StopAllSequences(); }
    Engine::Sequence Blink();
};
