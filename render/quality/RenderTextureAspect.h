#pragma once

#include "engine/Engine.h"

namespace Engine {
class Material;
class RenderTexture;
} // namespace Engine

/// Makes the camera beside it draw into a texture of the screen's size, which a material shows.
class RenderTextureAspect : public Engine::Component {
public:
    static void Describe(Engine::Type<RenderTextureAspect>& type);

    Ref<Engine::Material> m_UseMat;

private:
    void OnCreate() override;
    void OnFrame() override;

    Ref<Engine::RenderTexture> _rt;
};
