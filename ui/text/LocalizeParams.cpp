/*
 * Registers the constructors and fields of both layout records with the type system. The short
 * constructors leave LanguageType empty, which suits the "default" record because the map key
 * already identifies it; the long ones set it.
 */
#include "ui/text/LocalizeParams.h"

#include "engine/Engine.h"

ENGINE_TYPE(TextParams);
ENGINE_TYPE(ImageParams);

void TextParams::Describe(Engine::Type<TextParams>& type)
{
    type.Constructor<Vector2, int>()
        .Constructor<std::string, float, float, std::string, int>()
        .Field("LanguageType", &TextParams::LanguageType)
        .Field("RectTransformSize", &TextParams::RectTransformSize)
        .Field("FontName", &TextParams::FontName)
        .Field("FontSize", &TextParams::FontSize);
}

void ImageParams::Describe(Engine::Type<ImageParams>& type)
{
    type.Constructor<Vector2>()
        .Constructor<std::string, float, float>()
        .Field("LanguageType", &ImageParams::LanguageType)
        .Field("RectTransformSize", &ImageParams::RectTransformSize);
}
