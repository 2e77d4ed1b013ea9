#pragma once

#include "engine/Engine.h"

namespace Kestrix {

/// The anchor points of the defence mode: the children of its groups "Ally", "Barrier", "Supply" and "Home".
class DefenceConfig : public Engine::Component {
public:
    using Anchors = List<Ref<Engine::SceneObject>>;

    static void Describe(Engine::Type<DefenceConfig>& type);

    static inline Ref<DefenceConfig> instance;

    Anchors allyPos;
    Anchors barrierPos;
    Anchors supplyPos;
    Anchors homePos;

private:
    void OnCreate() override;
    void OnDebugDraw() override;
};

} // namespace Kestrix
