#pragma once

#include "render/materials/FadeEffect.h"

/// Fades "_Color" to the target's red, green and blue, and "_Alpha" to its alpha.
class ColorFadeEffect : public FadeEffect {
public:
    static constexpr const char* COLOR = "_Color";
    static constexpr const char* ALPHA = "_Alpha";

    ColorFadeEffect() : FadeEffect(ERenderEffect::AlphaFadeEffect) {}

private:
    void SetTarget(const Engine::Any& target) override;
    Engine::PropertyId StartProperty() const override;
    void ReadStart(const Engine::Material& material) override;
    void Write(Engine::Material& material, float percentage) const override;

    Color m_DstColor = Color::White;
    float m_DstAlpha = 1;
    float m_SrcAlpha = 1;
    Color m_SrcColor = Color::White;
};
