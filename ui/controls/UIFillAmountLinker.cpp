/*
 * Follows an image's fill amount each frame and writes the matching point between two values to
 * the rectangle.
 */
#include "ui/controls/UIFillAmountLinker.h"

#include "engine/core/types/Type.h"

ENGINE_TYPE(UIFillAmountLinker, Engine::Component);
ENGINE_ENUM(UIFillAmountLinker::Type, Pos, Size);

void UIFillAmountLinker::Describe(Engine::Type<UIFillAmountLinker>& type)
{
    type.Field("LinkImage", &UIFillAmountLinker::LinkImage)
        .Field("LinkType", &UIFillAmountLinker::LinkType)
        .Field("StartValue", &UIFillAmountLinker::StartValue)
        .Field("EndValue", &UIFillAmountLinker::EndValue)
        .Holds(&UIFillAmountLinker::rectTransform);
}

void UIFillAmountLinker::OnFrame()
{
    if (!LinkImage || !rectTransform)
        return;
    // From (0, 0) to (200, 0), a fill of 0.25 gives (50, 0), used as the anchored position or as
    // the size delta.
    const Vector2 value = Vector2::Lerp(StartValue, EndValue, LinkImage->FillAmount());
    if (LinkType == Type::Pos)
        rectTransform->SetAnchoredPosition(value);
    else if (LinkType == Type::Size)
        rectTransform->SetSizeDelta(value);
}
