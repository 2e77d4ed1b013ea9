#pragma once

#include "engine/scene/Component.h"

/// The one component of the first scene, which hands over to the start scene.
class Splash : public Engine::Component {
public:
    static constexpr const char* SceneName = "Splash";

private:
    void OnStart() override { StartSequence(HandOver()); }
    Engine::Sequence HandOver();
};
