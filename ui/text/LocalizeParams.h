#pragma once

#include "engine/core/math/Vector.h"
#include "engine/core/types/TypeInfo.h"

/// How a text is laid out in one language.
class TextParams : public Engine::Object {
public:
    static void Describe(Engine::Type<TextParams>& type);

    TextParams() = default;
    TextParams(Vector2 size, int fontSize) : RectTransformSize(size), FontSize(fontSize) {}
    TextParams(std::string language, float x, float y, std::string fontName, int fontSize)
        : LanguageType(std::move(language)), RectTransformSize{x, y}, FontName(std::move(fontName)), FontSize(fontSize)
    {}

    std::string LanguageType;
    Vector2 RectTransformSize; ///< (0, 0) leaves the size as it is.
    std::string FontName;      ///< A resource key; empty for none.
    int FontSize = 0;          ///< 0 leaves the font size as it is.
};

/// How an image is laid out in one language.
class ImageParams : public Engine::Object {
public:
    static void Describe(Engine::Type<ImageParams>& type);

    ImageParams() = default;
    explicit ImageParams(Vector2 size) : RectTransformSize(size) {}
    ImageParams(std::string language, float x, float y) : LanguageType(std::move(language)), RectTransformSize{x, y} {}

    std::string LanguageType;
    Vector2 RectTransformSize; ///< (0, 0) leaves the size as it is.
};
