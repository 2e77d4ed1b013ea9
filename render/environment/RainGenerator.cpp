/*
 * Supplies the rain's part of the weather: the ripple values, which the base class has written to
 * the shader globals on each frame. They are shared by all materials and stay set after a disable,
 * when the base switches off just the keyword.
 */
#include "render/environment/RainGenerator.h"

#include "engine/graphics/ShaderValues.h"
#include "engine/graphics/Texture.h"

ENGINE_TYPE(RainGenerator, WeatherGenerator);

void RainGenerator::Describe(Engine::Type<RainGenerator>& type)
{
    type.Field("Raindrop", &RainGenerator::Raindrop)
        .Field("Ripple", &RainGenerator::Ripple)
        .Field("RippleSpeed", &RainGenerator::RippleSpeed)
        .Field("RippleTiling", &RainGenerator::RippleTiling)
        .Field("RippleIntensity", &RainGenerator::RippleIntensity);
}

void RainGenerator::WriteValues(Engine::ShaderValues& globals) const
{
    globals.SetTexture("_RippleTex", Ripple);
    globals.SetFloat("_RippleSpeed", RippleSpeed);
    globals.SetFloat("_RippleTiling", RippleTiling);
    globals.SetFloat("_RippleIntensity", RippleIntensity);
}
