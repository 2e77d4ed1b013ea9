#pragma once

#include "engine/scene/SceneObject.h"

/// At its start, scales a background up by as much as the screen's shape differs from the design's.
class BgFull : public Engine::Component {
public:
    static void Describe(Engine::Type<BgFull>& type);

    int designWidth = 1280;
    int designHeight = 720;

private:
    void OnStart() override;
};
