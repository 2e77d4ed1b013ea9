#pragma once

#include "render/materials/RenderBaseEffect.h"

#include <array>

/// Sets "_Color0" to "_Color3" once, from four HTML colour texts; one that does not parse leaves its colour alone.
/// Once it has started, its callback is never called.
class SkinEffect : public RenderBaseEffect {
public:
    static constexpr std::size_t ColorCount = 4;

    SkinEffect() : RenderBaseEffect(ERenderEffect::Skinffect) {}

    void SetParams(const Engine::Action& callback, const Data& data) override;
    void UpdateEffect(const Materials& materials) override;

private:
    std::array<std::optional<Color>, ColorCount> _colors;
};
