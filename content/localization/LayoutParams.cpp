/*
 * Registers the two layout records with the engine's type system, constructible without arguments.
 * The quoted field names stand apart from the C++ members, so renaming a member does not rename
 * its registered field.
 */
#include "content/localization/LayoutParams.h"

ENGINE_TYPE(TextParams);
ENGINE_TYPE(ImageParams);

void TextParams::Describe(Engine::Type<TextParams>& type)
{
    type.Constructor<>()
        .Field("LanguageType", &TextParams::LanguageType)
        .Field("RectTransformSize", &TextParams::RectTransformSize)
        .Field("FontName", &TextParams::FontName)
        .Field("FontSize", &TextParams::FontSize);
}

void ImageParams::Describe(Engine::Type<ImageParams>& type)
{
    type.Constructor<>()
        .Field("LanguageType", &ImageParams::LanguageType)
        .Field("RectTransformSize", &ImageParams::RectTransformSize);
}
