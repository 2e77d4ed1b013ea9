#pragma once

#include "engine/Engine.h"

/// The look of a pickup: it faces the camera and pulses until the battle is over.
class CollectibleProps : public Engine::Component {
public:
    static void Describe(Engine::Type<CollectibleProps>& type);

    bool faceCamera = true;
    bool oscillate = true;

private:
    void OnCreate() override;
    void OnFrame() override;

    Vector3 defaultScale;
};
