/*
 * Runs a timed fade over a list of materials, while derived classes choose the values to read and
 * write. SetParams stores the time and target, the first update finds the start, and later ones
 * write the share done.
 */
#include "render/materials/FadeEffect.h"

#include "engine/graphics/Material.h"

float FadeEffect::NumberOf(const Engine::Any& value)
{
    const std::optional<double> number = value.AsNumber();
    if (!number)
        throw std::invalid_argument("A fade's time and rim power must be numbers");
    return static_cast<float>(*number);
}

void FadeEffect::SetParams(const Engine::Action& callback, const Data& data)
{
    // Other data starts no fade, so the callback is called at once.
    if (data.size() != 2) {
        callback();
        return;
    }
    // Both conversions can throw, so they come before the callback and timing are stored.
    const float seconds = NumberOf(data[0]);
    SetTarget(data[1]);
    RenderBaseEffect::SetParams(callback, data);
    m_FadeTick = seconds > 0 ? seconds : 0;
    m_FadeTime = seconds > 0 ? 1 / seconds : 0;
    m_IsFirst = true;
}

void FadeEffect::UpdateEffect(const Materials& materials)
{
    if (!m_EnableEffect)
        return;
    if (std::exchange(m_IsFirst, false))
        FindStart(materials);
    if (m_FadeTick > 0) {
        m_FadeTick -= Engine::Time::Delta();
        // With 0.5 of 2 seconds left, this is 1 - 0.5 * 0.5 = 0.75.
        WriteAll(materials, 1 - m_FadeTick * m_FadeTime);
        return;
    }
    // Cleared before the callback, so that the check after it can detect a restart.
    m_EnableEffect = false;
    std::exchange(m_FinishedCallback, nullptr)();
    // The callback may have stopped this effect and started it again, with a new target.
    if (!m_EnableEffect)
        WriteAll(materials, 1);
}

void FadeEffect::Release()
{
    const Engine::Action callback = m_FinishedCallback;
    RenderBaseEffect::Release();
    m_FadeTick = 0;
    callback();
}

void FadeEffect::FindStart(const Materials& materials)
{
    // If no material matches, the earlier start values stand.
    for (const Ref<Engine::Material>& material : materials)
        if (material && material->HasProperty(StartProperty()))
            return ReadStart(*material);
}

void FadeEffect::WriteAll(const Materials& materials, float percentage) const
{
    for (const Ref<Engine::Material>& material : materials)
        if (material)
            Write(*material, Engine::Math::Clamp01(percentage));
}
