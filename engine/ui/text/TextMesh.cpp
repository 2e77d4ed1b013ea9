/*
 * Turns a label's text into a mesh of glyph quads and hands it to the renderer. The late-frame
 * hook and BuildGeometry both go through UpdateMesh, which builds again only when the text, the
 * settings or the atlas generation differ from those of the last build.
 */
#include "engine/ui/text/TextMesh.h"

#include "engine/core/types/Type.h"
#include "engine/graphics/Texture2D.h"
#include "engine/ui/text/GlyphAtlas.h"

namespace Engine {

ENGINE_TYPE(TextMesh, Renderer);

namespace {

constexpr float UnitsPerPixel = 0.1f;

} // namespace

void TextMesh::Describe(Type<TextMesh>& type)
{
    type.Field("text", &TextMesh::text)
        .Field("font", &TextMesh::font)
        .Field("fontSize", &TextMesh::fontSize)
        .Field("characterSize", &TextMesh::characterSize)
        .Field("fontStyle", &TextMesh::fontStyle)
        .Field("anchor", &TextMesh::anchor)
        .Field("color", &TextMesh::color)
        .Field("richText", &TextMesh::richText);
}

RendererGeometry TextMesh::BuildGeometry(const Viewpoint&)
{
    UpdateMesh();
    // The mesh stays in font pixels and characterSize enters only here, so changing it needs no
    // new mesh. With a characterSize of 2, a glyph 30 pixels wide spans 30 * 2 * 0.1 = 6 units
    // before the object's own scale.
    return {.mesh = _mesh,
            .toWorld = GetTransform().LocalToWorld() * Matrix4::Scale(Vector3::One * characterSize * UnitsPerPixel),
            .texture = GlyphAtlas::Current().GetTexture()};
}

void TextMesh::UpdateMesh()
{
    const TextSettings settings{.font = font ? font : Font::Default(),
                                .fontSize = fontSize,
                                .fontStyle = fontStyle,
                                .color = Color32::From(color),
                                .richText = richText,
                                .alignment = anchor,
                                .horizontalOverflow = HorizontalWrapMode::Overflow,
                                .verticalOverflow = VerticalWrapMode::Overflow};
    // The quads hold atlas coordinates, so a new generation outdates them even when the text is
    // the same.
    if (text == _builtText && settings == _builtSettings && _builtGeneration == GlyphAtlas::Generation())
        return;
    _generator.Populate(text, settings);
    const std::span<const UIVertex> vertices = _generator.Vertices();
    const auto at = [&](std::size_t i) { return Vertex{vertices[i].position, vertices[i].color, vertices[i].uv0}; };
    _mesh->Clear();
    // Three drawn characters give 12 vertices and so three quads; an empty result leaves the mesh
    // cleared.
    for (std::size_t i = 0; i < vertices.size(); i += 4)
        _mesh->AddQuad(at(i), at(i + 1), at(i + 2), at(i + 3));
    _mesh->Apply();
    _builtText = text;
    _builtSettings = settings;
    _builtGeneration = GlyphAtlas::Generation();
}

} // namespace Engine
