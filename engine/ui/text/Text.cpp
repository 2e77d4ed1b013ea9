#include "engine/ui/text/Text.h"

#include "engine/core/types/Type.h"
#include "engine/graphics/Texture2D.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/text/GlyphAtlas.h"

namespace Engine {

ENGINE_TYPE(Text, MaskableGraphic);

namespace {

unsigned followedGeneration = 0;

int AllowedSize(int size)
{
    return Math::Clamp(size, 0, LargestFontSize);
}

} // namespace

void Text::Describe(Type<Text>& type)
{
    type.Property("text", &Text::GetText, &Text::SetText, ScriptAndTemplate)
        .Property("font", &Text::GetFont, &Text::SetFont, ScriptAndTemplate)
        .Property("fontSize", &Text::FontSize, &Text::SetFontSize, ScriptAndTemplate)
        .Property("fontStyle", &Text::GetFontStyle, &Text::SetFontStyle, ScriptAndTemplate)
        .Property("bestFit", &Text::BestFit, &Text::SetBestFit, ScriptAndTemplate)
        .Property("bestFitMinSize", &Text::BestFitMinSize, &Text::SetBestFitMinSize, ScriptAndTemplate)
        .Property("bestFitMaxSize", &Text::BestFitMaxSize, &Text::SetBestFitMaxSize, ScriptAndTemplate)
        .Property("richText", &Text::RichText, &Text::SetRichText, ScriptAndTemplate)
        .Property("alignment", &Text::Alignment, &Text::SetAlignment, ScriptAndTemplate)
        .Property("horizontalOverflow", &Text::HorizontalOverflow, &Text::SetHorizontalOverflow, ScriptAndTemplate)
        .Property("verticalOverflow", &Text::VerticalOverflow, &Text::SetVerticalOverflow, ScriptAndTemplate)
        .Property("lineSpacing", &Text::LineSpacing, &Text::SetLineSpacing, ScriptAndTemplate)
        .Property("pixelsPerUnit", &Text::PixelsPerUnit)
        .Property("preferredWidth", &Text::PreferredWidth)
        .Property("preferredHeight", &Text::PreferredHeight);
}

void Text::FollowAtlas()
{
    if (Change(followedGeneration, GlyphAtlas::Generation()))
        for (const Ref<Text>& text : SceneObject::FindAll<Text>())
            text->SetVerticesDirty();
}

Text::Text()
{
    _settings.font = Font::Default();
}

template <class T>
void Text::Set(T& setting, const std::type_identity_t<T>& value)
{
    if (Change(setting, value))
        SetAllDirty();
}

void Text::SetText(std::string_view text)
{
    if (_text == text)
        return;
    _text = text;
    SetAllDirty();
}

void Text::SetFont(Ref<Font> font)
{
    Set(_settings.font, font);
}

void Text::SetFontSize(int size)
{
    Set(_settings.fontSize, AllowedSize(size));
}

void Text::SetBestFit(bool bestFit)
{
    Set(_settings.bestFit, bestFit);
}

void Text::SetBestFitMinSize(int size)
{
    Set(_settings.bestFitMinSize, AllowedSize(size));
}

void Text::SetBestFitMaxSize(int size)
{
    Set(_settings.bestFitMaxSize, AllowedSize(size));
}

void Text::SetFontStyle(FontStyle style)
{
    Set(_settings.fontStyle, style);
}

void Text::SetRichText(bool richText)
{
    Set(_settings.richText, richText);
}

void Text::SetAlignment(TextAnchor alignment)
{
    Set(_settings.alignment, alignment);
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode)
{
    Set(_settings.horizontalOverflow, mode);
}

void Text::SetVerticalOverflow(VerticalWrapMode mode)
{
    Set(_settings.verticalOverflow, mode);
}

void Text::SetLineSpacing(float spacing)
{
    if (std::isfinite(spacing))
        Set(_settings.lineSpacing, spacing);
}

float Text::PixelsPerUnit() const
{
    const Ref<Canvas> canvas = GetCanvas();
    return canvas ? canvas->ScaleFactor() : 1;
}

TextSettings Text::GenerationSettings(Vector2 extents) const
{
    TextSettings settings = _settings;
    settings.color = VertexColor();
    settings.extents = extents;
    settings.pivot = GetRectTransform().Pivot();
    settings.pixelsPerUnit = PixelsPerUnit();
    return settings;
}

float Text::PreferredWidth()
{
    return MeasureText(Axis::Horizontal);
}

float Text::PreferredHeight()
{
    return MeasureText(Axis::Vertical);
}

float Text::MeasureText(int axis)
{
    TextSettings settings = _settings;
    settings.bestFit = false;
    settings.verticalOverflow = VerticalWrapMode::Overflow;
    if (axis == Axis::Horizontal)
        settings.horizontalOverflow = HorizontalWrapMode::Overflow;
    else
        settings.extents.x = GetRectTransform().Size().x;
    _measurers[axis].Populate(MeasuredText(), settings);
    return std::ceil(_measurers[axis].Size()[axis]);
}

Ref<Texture> Text::MainTexture() const
{
    return GlyphAtlas::Current().GetTexture();
}

LayoutSizes Text::Measure(int axis)
{
    return {.preferred = MeasureText(axis)};
}

void Text::OnPopulateMesh(MeshBuilder& mesh)
{
    _generator.Populate(_text, GenerationSettings(GetRectTransform().Size()));
    CopyGlyphs(mesh);
}

void Text::CopyGlyphs(MeshBuilder& mesh)
{
    mesh.Clear();
    const std::span<const UIVertex> vertices = _generator.Vertices();
    if (vertices.empty())
        return;
    const float unitsPerPixel = 1 / PixelsPerUnit();
    const Vector2 first = vertices.front().position.XY() * unitsPerPixel;
    const Vector3 snap = Vector3::From(PixelAdjustPoint(first) - first);
    for (std::size_t i = 0; i + 4 <= vertices.size(); i += 4)
        mesh.AddQuad(vertices.subspan(i).first<4>());
    for (UIVertex& vertex : mesh.Vertices())
        vertex.position = vertex.position * unitsPerPixel + snap;
}

} // namespace Engine
