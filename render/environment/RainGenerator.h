/*
 * Fills in the three hooks of the weather base class with rain's keyword, falling object and
 * shader values.
 */
#pragma once

#include "render/environment/WeatherGenerator.h"

namespace Engine {
class Texture;
}

/// Falling rain, and ripples on the level's materials.
class RainGenerator : public WeatherGenerator {
public:
    static void Describe(Engine::Type<RainGenerator>& type);

    // The base class copies it on enable; without it the ripples still work.
    Ref<Engine::SceneObject> Raindrop;
    Ref<Engine::Texture> Ripple;
    float RippleSpeed = 1.5f;
    float RippleTiling = 0.05f;
    float RippleIntensity = 0.8f;

private:
    const char* Keyword() const override { return "WEATHER_RAIN"; }
    Ref<Engine::SceneObject> FallTemplate() const override { return Raindrop; }
    void WriteValues(Engine::ShaderValues& globals) const override;
};
