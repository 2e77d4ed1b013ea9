#pragma once

#include "engine/Engine.h"

namespace Engine {
class Camera;
class RenderTexture;
} // namespace Engine

/// A debugging aid: an on-screen button that saves what the camera beside it sees, under "Png" in the data folder.
class Cam2Texture : public Engine::Component {
public:
    static void Describe(Engine::Type<Cam2Texture>& type);

    int Width = 1080;
    int Hight = 2340;

private:
    void OnStart() override;
    void OnLateFrame() override;
    void Save();
    Engine::Bytes RenderPng();

    Ref<Engine::RenderTexture> aR;
    Ref<Engine::Camera> m_Cam;
};
