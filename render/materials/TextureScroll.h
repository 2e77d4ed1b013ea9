#pragma once

#include "engine/Engine.h"

namespace Engine {
class Renderer;
}

/// Scrolls the main texture of the renderer on its object, in that renderer's own material.
class TextureScroll : public Engine::Component {
public:
    static void Describe(Engine::Type<TextureScroll>& type);

    float scrollSpeedX = 0.5f, scrollSpeedY = 0.5f; ///< Tenths of the texture a game second.

private:
    void OnStart() override;
    void OnFrame() override;

    Ref<Engine::Renderer> rend;
};
