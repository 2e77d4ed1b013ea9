/*
 * Supplies the snow's part of the weather: the look of the lying snow, which the base class has
 * written to the shader globals on each frame, so that a changed field, such as a growing
 * Coverage, shows at once.
 */
#include "render/environment/SnowGenerator.h"

#include "engine/graphics/ShaderValues.h"
#include "engine/graphics/Texture.h"

ENGINE_TYPE(SnowGenerator, WeatherGenerator);

void SnowGenerator::Describe(Engine::Type<SnowGenerator>& type)
{
    type.Field("Snowing", &SnowGenerator::Snowing)
        .Field("Snow", &SnowGenerator::Snow)
        .Field("Offset", &SnowGenerator::Offset)
        .Field("Tiling", &SnowGenerator::Tiling)
        .Field("Coverage", &SnowGenerator::Coverage)
        .Field("Emissive", &SnowGenerator::Emissive)
        .Field("Color", &SnowGenerator::Color);
}

void SnowGenerator::WriteValues(Engine::ShaderValues& globals) const
{
    globals.SetTexture("_SnowTex", Snow);
    // The shader value has four components; the last two are unused and stay zero.
    globals.SetVector("_SnowOffset", {Offset.x, Offset.y, 0, 0});
    globals.SetFloat("_SnowTiling", Tiling);
    globals.SetFloat("_SnowCoverage", Coverage);
    globals.SetFloat("_SnowEmissive", Emissive);
    globals.SetColor("_SnowColor", Color);
}
