#pragma once

#include "engine/ui/graphics/Image.h"

/// Moves or sizes its rectangle along with an image's fill amount.
class UIFillAmountLinker : public Engine::Component {
public:
    enum class Type { Pos, Size };

    static void Describe(Engine::Type<UIFillAmountLinker>& type);

    Ref<Engine::Image> LinkImage;
    Type LinkType = Type::Pos;
    Vector2 StartValue;
    Vector2 EndValue;

private:
    void OnCreate() override { rectTransform = Engine::RectTransform::Of(*this); }
    void OnFrame() override;

    Ref<Engine::RectTransform> rectTransform;
};
