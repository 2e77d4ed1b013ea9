/*
 * Fills in the hooks of FadeEffect for a single number, with one pair of end values held for all
 * the materials rather than a pair for each.
 */
#pragma once

#include "render/materials/FadeEffect.h"

/// Fades "_RimPower".
class LightFadeEffect : public FadeEffect {
public:
    static constexpr const char* LIGHT = "_RimPower";

    LightFadeEffect() : FadeEffect(ERenderEffect::LightFadeEffect) {}

private:
    void SetTarget(const Engine::Any& target) override { m_DstLight = NumberOf(target); }
    Engine::PropertyId StartProperty() const override;
    void ReadStart(const Engine::Material& material) override;
    void Write(Engine::Material& material, float percentage) const override;

    float m_DstLight = 1;
    float m_SrcLight = 0;
};
