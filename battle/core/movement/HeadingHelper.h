#pragma once

#include "engine/Engine.h"

/// Keeps its object beside one transform and turns it toward another.
class HeadingHelper : public Engine::Component {
public:
    static void Describe(Engine::Type<HeadingHelper>& type);

    Ref<Engine::Transform> parent;
    Vector3 parentOffset; ///< In the parent's own space.
    Ref<Engine::Transform> target;
    bool LockY = false;        ///< Turns only about the vertical.
    float maxDegreeDelta = 30; ///< Per frame, not per second.

private:
    void OnFrame() override;
};
