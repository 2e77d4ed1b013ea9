#pragma once

#include "engine/graphics/Renderer.h"
#include "engine/ui/text/TextGenerator.h"

namespace Engine {

/// A label in the world, in its object's xy plane. It breaks lines only where the text does.
class TextMesh : public Renderer {
public:
    static void Describe(Type<TextMesh>& type);

    RendererGeometry BuildGeometry(const Viewpoint& viewpoint) override;
    /// Its glyphs enter the atlas here, before the canvases' texts are brought in line with it.
    void OnLateFrame() override { UpdateMesh(); }

    std::string text;
    Ref<Font> font; ///< None: the default font.
    int fontSize = 32;
    float characterSize = 1; ///< Ten pixels of the font are this many units.
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor anchor = TextAnchor::MiddleCenter; ///< The point of the text that lies at the object's position.
    Color color = Color::White;
    bool richText = true;

private:
    void UpdateMesh();

    TextGenerator _generator;
    Ref<Mesh> _mesh = New<Mesh>();
    std::string _builtText;
    TextSettings _builtSettings;
    unsigned _builtGeneration = 0;
};

} // namespace Engine
