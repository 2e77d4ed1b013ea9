#pragma once

#include "engine/ui/Anchor.h"
#include "engine/ui/graphics/MeshBuilder.h"
#include "engine/ui/text/Font.h"

namespace Engine {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

/// No text is set larger, in canvas units.
inline constexpr int LargestFontSize = 300;

/// Lengths are canvas units.
struct TextSettings {
    bool operator==(const TextSettings&) const = default;

    Ref<Font> font;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    Color32 color{255, 255, 255, 255};
    float lineSpacing = 1;
    bool richText = true;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool bestFit = false;
    int bestFitMinSize = 10;
    int bestFitMaxSize = 40;
    Vector2 extents;
    Vector2 pivot;
    float pixelsPerUnit = 1;
};

/// Shapes a text, breaks it into lines and turns it into quads. It keeps its last result. Characters are counted in
/// code points of the text as given, tags included.
class TextGenerator {
public:
    TextGenerator();
    ~TextGenerator();

    static int CountCharacters(std::string_view text);

    /// Repeating the last request costs nothing.
    void Populate(std::string_view text, const TextSettings& settings);

    /// In pixels from the pivot. Four for each drawn character, in the text's order; none for tags, blanks, control
    /// characters and lines that were cut off. They refer to the glyph atlas as it is now.
    std::span<const UIVertex> Vertices();
    /// The characters up to the end of the last line that fits: all of them when the whole text does.
    int VisibleCharacterCount() const;
    /// The lines that fit.
    int LineCount() const;
    /// Of the lines that fit, in canvas units.
    Vector2 Size() const;
    /// Where a caret before that character stands, in canvas units from the pivot. Its width is 0.
    Rect CaretAt(int character) const;

private:
    struct State;

    State& GetState() const;

    mutable std::unique_ptr<State> _state; ///< Made on first use: most texts are never measured.
};

} // namespace Engine
