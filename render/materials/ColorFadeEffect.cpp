/*
 * Fades a colour and an alpha as two separate values, each end of which comes from a single
 * colour. The base class drives it: it sets the target, has the start read from one material, and
 * then calls Write for each material.
 */
#include "render/materials/ColorFadeEffect.h"

#include "engine/graphics/Material.h"

namespace {

const Engine::PropertyId MainColor = ColorFadeEffect::COLOR;
const Engine::PropertyId Alpha = ColorFadeEffect::ALPHA;

} // namespace

void ColorFadeEffect::SetTarget(const Engine::Any& target)
{
    const Color* color = target.As<Color>();
    if (!color)
        throw std::invalid_argument("An alpha fade's target must be a colour");
    // The alpha is kept apart, so a target of (1, 0, 0, 0.3) gives opaque red and an alpha of 0.3.
    m_DstColor = color->WithAlpha(1);
    m_DstAlpha = color->a;
}

Engine::PropertyId ColorFadeEffect::StartProperty() const
{
    return MainColor;
}

void ColorFadeEffect::ReadStart(const Engine::Material& material)
{
    // The alpha starts from that of the colour too, whatever "_Alpha" holds.
    const Color color = material.GetColor(MainColor);
    m_SrcColor = color.WithAlpha(1);
    m_SrcAlpha = color.a;
}

void ColorFadeEffect::Write(Engine::Material& material, float percentage) const
{
    if (material.HasProperty(MainColor))
        material.SetColor(MainColor, Color::Lerp(m_SrcColor, m_DstColor, percentage));
    if (material.HasProperty(Alpha))
        material.SetFloat(Alpha, Engine::Math::Lerp(m_SrcAlpha, m_DstAlpha, percentage));
}
