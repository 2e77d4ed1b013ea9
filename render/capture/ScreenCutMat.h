#pragma once

#include "engine/Engine.h"
#include "engine/graphics/Material.h"

namespace Engine {
class Texture2D;
}

/// Grabs the screen, on request, into a texture that a material shows.
class ScreenCutMat : public Engine::Component {
public:
    static void Describe(Engine::Type<ScreenCutMat>& type);

    /// Captures this frame once it is drawn.
    void ScreenCut();

    Ref<Engine::Material> mat;
    Engine::WrapMode Texture = Engine::WrapMode::Repeat;
    bool screenScale = false; ///< Whether ScreenCut scales this object from 1280 x 720 to the UI canvas.

private:
    void OnCreate() override;
    void OnDestroy() override;
    Engine::Sequence Capture();

    Ref<Engine::Texture2D> _screenCut;
};
