/*
 * Parses the colours when it is started and paints them at the first update, after which it counts
 * as over.
 */
#include "render/materials/SkinEffect.h"

#include "engine/graphics/Material.h"

namespace {

const Engine::PropertyId ColorIds[SkinEffect::ColorCount] = {"_Color0", "_Color1", "_Color2", "_Color3"};

} // namespace

void SkinEffect::SetParams(const Engine::Action& callback, const Data& data)
{
    // Checked before the base call, so that refused data leaves the effect disabled.
    if (data.size() < ColorCount) {
        callback();
        return;
    }
    RenderBaseEffect::SetParams(callback, data);
    for (std::size_t i = 0; i < ColorCount; ++i) {
        const std::string* text = data[i].As<std::string>();
        // Every slot is overwritten, since a reused effect still holds the colours of its last
        // run.
        _colors[i] = text ? Color::ParseHtml(*text) : std::nullopt;
    }
}

void SkinEffect::UpdateEffect(const Materials& materials)
{
    if (!std::exchange(m_EnableEffect, false))
        return;
    for (const Ref<Engine::Material>& material : materials)
        for (std::size_t i = 0; i < ColorCount; ++i)
            if (material && _colors[i])
                material->SetColor(ColorIds[i], *_colors[i]);
}
