#pragma once

#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/layout/Layout.h"
#include "engine/ui/text/TextGenerator.h"

namespace Engine {

/// A label. It starts with the default font; without a font it draws nothing.
class Text : public MaskableGraphic, public LayoutSource {
public:
    static void Describe(Type<Text>& type);
    /// Marks every text if the glyph atlas has been cleared since the last call.
    static void FollowAtlas();

    Text();

    const std::string& GetText() const { return _text; }
    void SetText(std::string_view text);
    const Ref<Font>& GetFont() const { return _settings.font; }
    void SetFont(Ref<Font> font);
    int FontSize() const { return _settings.fontSize; }
    /// The three sizes are clamped to 0..LargestFontSize.
    void SetFontSize(int size);
    bool BestFit() const { return _settings.bestFit; }
    void SetBestFit(bool bestFit);
    int BestFitMinSize() const { return _settings.bestFitMinSize; }
    void SetBestFitMinSize(int size);
    int BestFitMaxSize() const { return _settings.bestFitMaxSize; }
    void SetBestFitMaxSize(int size);
    FontStyle GetFontStyle() const { return _settings.fontStyle; }
    void SetFontStyle(FontStyle style);
    bool RichText() const { return _settings.richText; }
    void SetRichText(bool richText);
    TextAnchor Alignment() const { return _settings.alignment; }
    void SetAlignment(TextAnchor alignment);
    HorizontalWrapMode HorizontalOverflow() const { return _settings.horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    VerticalWrapMode VerticalOverflow() const { return _settings.verticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode mode);
    float LineSpacing() const { return _settings.lineSpacing; }
    void SetLineSpacing(float spacing);

    float PixelsPerUnit() const;
    /// The control's settings for a rectangle of that size.
    TextSettings GenerationSettings(Vector2 extents) const;
    /// The generator of the mesh.
    TextGenerator& Generator() { return _generator; }
    /// Without wrapping.
    float PreferredWidth();
    /// At the rectangle's present width.
    float PreferredHeight();

    Ref<Texture> MainTexture() const override;
    LayoutSizes Measure(int axis) override;

protected:
    void OnPopulateMesh(MeshBuilder& mesh) override;
    /// Replaces the mesh by the generator's quads, in canvas units and snapped to the pixel grid.
    void CopyGlyphs(MeshBuilder& mesh);
    /// Swaps in another text without marking anything dirty, for use during population. Answers the old one.
    std::string ExchangeText(std::string text) { return std::exchange(_text, std::move(text)); }
    /// What the preferred sizes are measured on, for a subclass that draws something else than it stores.
    virtual std::string MeasuredText() const { return _text; }

private:
    template <class T>
    void Set(T& setting, const std::type_identity_t<T>& value);
    float MeasureText(int axis);

    std::string _text;
    TextSettings _settings;
    TextGenerator _generator;
    TextGenerator _measurers[2]; ///< One for each axis, so that each keeps its result.
};

} // namespace Engine
