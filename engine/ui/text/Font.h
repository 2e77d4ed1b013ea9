#pragma once

#include "engine/assets/Asset.h"

#include <memory>

namespace Engine {

class FontFace;

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

/// A TrueType or OpenType font. A character that it lacks comes from its fallbacks, then from the fonts installed on
/// the system. One without a file, such as `{"type": "Font"}`, has only those.
class Font : public Asset {
public:
    static void Describe(Type<Font>& type);
    /// "@builtin:DefaultFont": the system's fonts.
    static Ref<Font> Default();
    /// Throws when the bytes are not a scalable font.
    static Ref<Font> FromBytes(ByteSpan bytes);

    /// In whole pixels.
    int Advance(char32_t character, int fontSize) const;

    /// The face that gives the line's metrics; null when there is no font at all.
    std::shared_ptr<FontFace> PrimaryFace() const;
    /// The primary face when none has the character.
    std::shared_ptr<FontFace> FaceFor(char32_t character) const;

    std::vector<Ref<Font>> fallbacks;

private:
    void OnUnload() override { _face.reset(); }

    std::shared_ptr<FontFace> _face;
};

} // namespace Engine
