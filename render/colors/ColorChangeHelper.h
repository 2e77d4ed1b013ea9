#pragma once

#include "engine/Engine.h"

namespace Engine {
class MeshRenderer;
class ParticleSystem;
class Renderer;
class SpriteRenderer;
} // namespace Engine

/// Tints the sprites, meshes and particles on and under its object.
class ColorChangeHelper : public Engine::Component {
public:
    static void Describe(Engine::Type<ColorChangeHelper>& type);

    /// Multiplies their colours by `changeColor`, or divides them by it. Nothing when the flag is what it was.
    void ChangeColor(bool flag);
    /// Collects the active ones, once.
    void GetComps();
    /// The next change collects them again.
    void ReGetComp() { _isInit = false; }

    Color changeColor;

private:
    Color Changed(Engine::Renderer& renderer, Color color);

    std::vector<Ref<Engine::SpriteRenderer>> _srArray;
    std::vector<Ref<Engine::MeshRenderer>> _mrArray;
    std::vector<Ref<Engine::ParticleSystem>> _psArray;
    std::unordered_map<int, Color> _untinted; ///< By instance id, for the channels that a tint of 0 wipes out.
    bool _isInit = false;
    bool _currFlag = false;
};
