#pragma once

#include "engine/Engine.h"

/// How a text is laid out in one language.
class TextParams : public Engine::Object {
public:
    static void Describe(Engine::Type<TextParams>& type);

    std::string LanguageType;
    Vector2 RectTransformSize;
    std::string FontName;
    int FontSize = 0;
};

/// How an image is laid out in one language.
class ImageParams : public Engine::Object {
public:
    static void Describe(Engine::Type<ImageParams>& type);

    std::string LanguageType;
    Vector2 RectTransformSize;
};
