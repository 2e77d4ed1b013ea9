#pragma once

#include "engine/graphics/Renderer.h"
#include "engine/ui/text/TextGenerator.h"

namespace Engine {

/// A label in the world, in its object's xy plane. Its lines never wrap.
class TextMesh : public Renderer {
public:
    static void Describe(Type<TextMesh>& type);

    RendererGeometry BuildGeometry(const Viewpoint& viewpoint) override;

    std::string text;
    Ref<Font> font;
    int fontSize = 32;       ///< Ten of its pixels make a local unit.
    float characterSize = 1; ///< Scales it without changing its sharpness.
    TextAnchor anchor = TextAnchor::MiddleCenter;
    Color color = Color::White;

private:
    TextGenerator _generator;
    Ref<Mesh> _mesh;
};

} // namespace Engine
