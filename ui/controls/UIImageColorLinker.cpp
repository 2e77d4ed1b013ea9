/*
 * Colours an image each frame by blending between the two key points nearest to its fill amount,
 * with zeroColor and fullColor as the outer ends.
 */
#include "ui/controls/UIImageColorLinker.h"

#include "engine/core/types/Type.h"

ENGINE_TYPE(UIImageColorLinker, Engine::Component);
ENGINE_TYPE(UIImageColorLinker::KeyPoint);

void UIImageColorLinker::KeyPoint::Describe(Engine::Type<KeyPoint>& type)
{
    type.Field("fillAmount", &KeyPoint::fillAmount).Field("color", &KeyPoint::color);
}

void UIImageColorLinker::Describe(Engine::Type<UIImageColorLinker>& type)
{
    type.Field("zeroColor", &UIImageColorLinker::zeroColor)
        .Field("fullColor", &UIImageColorLinker::fullColor)
        .Field("keyPoints", &UIImageColorLinker::keyPoints)
        .Holds(&UIImageColorLinker::image);
}

void UIImageColorLinker::OnFrame()
{
    if (image)
        image->SetColor(ColorAt(image->FillAmount()));
}

Color UIImageColorLinker::ColorAt(float fill) const
{
    KeyPoint lower{0, zeroColor};
    KeyPoint upper{1, fullColor};
    // Narrows the range around the fill from both sides. With points at 0.3 and 0.6 and a fill of
    // 0.5, they become lower and upper, and the blend is two thirds of the way.
    for (const KeyPoint& point : keyPoints) {
        if (point.fillAmount <= upper.fillAmount && point.fillAmount >= fill)
            upper = point;
        else if (point.fillAmount <= fill && point.fillAmount >= lower.fillAmount)
            lower = point;
    }
    // Occurs when a point lies at 0 and the fill is 0: the range has no length to interpolate
    // over.
    if (lower.fillAmount == upper.fillAmount)
        return upper.color;
    return Color::Lerp(lower.color, upper.color, Engine::Math::InverseLerp(lower.fillAmount, upper.fillAmount, fill));
}
