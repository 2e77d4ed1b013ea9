/*
 * Counts m_Time down from m_LiveTime and turns it into the alpha of the material's main colour.
 * Each enable starts the count again, so the object can be reused by activating it.
 */
#include "render/environment/BlackFade.h"

#include "engine/graphics/MeshRenderer.h"

namespace {

constexpr float ShortestFade = 0.0001f;

} // namespace

ENGINE_TYPE(BlackFade, Engine::Component);

void BlackFade::Describe(Engine::Type<BlackFade>& type)
{
    type.Field("m_LiveTime", &BlackFade::m_LiveTime)
        .Field("m_FadeTimeF", &BlackFade::m_FadeTimeF)
        .Field("m_FadeTimeB", &BlackFade::m_FadeTimeB)
        .Holds(&BlackFade::m_Render);
}

void BlackFade::OnCreate()
{
    m_Render = GetComponent<Engine::MeshRenderer>();
}

void BlackFade::OnEnable()
{
    m_Time = m_LiveTime;
    ApplyColor();
}

void BlackFade::OnFrame()
{
    m_Time -= Engine::Time::Delta();
    if (m_Time < 0)
        Owner().SetActive(false);
    else
        ApplyColor();
}

void BlackFade::ApplyColor()
{
    // Both times are divisors below, so zero and negative ones are replaced in the fields
    // themselves.
    for (float* fadeTime : {&m_FadeTimeF, &m_FadeTimeB})
        if (*fadeTime <= 0)
            *fadeTime = ShortestFade;
    // With m_LiveTime 2 and m_FadeTimeF 0.1 the factor is 20, so the fade-in is complete after
    // 0.05 seconds.
    const float fadeIn = Engine::Math::Clamp01(m_LiveTime / m_FadeTimeF * (m_LiveTime - m_Time));
    const float fadeOut = Engine::Math::Clamp01(m_Time * (m_LiveTime / m_FadeTimeB));
    if (const Ref<Engine::Material> material = m_Render ? m_Render->SharedMaterial() : nullptr)
        material->SetMainColor(Color::White.WithAlpha(fadeIn * fadeOut));
}
