#pragma once

#include "engine/Engine.h"

namespace Engine {
class LineRenderer;
}

/// Narrows its object's line to nothing, each time it is enabled.
class FadeOutBeam : public Engine::Component {
public:
    static void Describe(Engine::Type<FadeOutBeam>& type);

    float fadeDuration = 0.5f;
    float startingWidth = 0.5f;

private:
    void OnEnable() override;
    Engine::Sequence Fade(Ref<Engine::LineRenderer> line);
};
