/*
 * Fills in the three hooks of the weather base class with snow's keyword, falling object and
 * shader values.
 */
#pragma once

#include "render/environment/WeatherGenerator.h"

namespace Engine {
class Texture;
}

/// Falling snow, and snow that lies on the level's materials.
class SnowGenerator : public WeatherGenerator {
public:
    static void Describe(Engine::Type<SnowGenerator>& type);

    // Copied on enable; without it the lying snow still works.
    Ref<Engine::SceneObject> Snowing;
    Ref<Engine::Texture> Snow;
    Vector2 Offset;
    float Tiling = 0.25f;
    float Coverage = 1;
    float Emissive = 0;
    // The member hides the type of the same name, hence the namespace.
    Engine::Color Color = Engine::Color::White;

private:
    const char* Keyword() const override { return "WEATHER_SNOW"; }
    Ref<Engine::SceneObject> FallTemplate() const override { return Snowing; }
    void WriteValues(Engine::ShaderValues& globals) const override;
};
