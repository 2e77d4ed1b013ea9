#pragma once

#include "engine/Engine.h"

namespace Engine {
class ShaderValues;
}

/// Weather while it is enabled: a global shader keyword, global values, and a particle object that the main camera
/// carries. The keyword is not counted, so disabling one of two generators of a kind switches it off for both.
class WeatherGenerator : public Engine::Component {
public:
    static void Describe(Engine::Type<WeatherGenerator>& type);

    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override;

    Vector3 RelativePosition; ///< To the main camera.
    Vector3 RelativeRotation; ///< Euler degrees.

protected:
    virtual const char* Keyword() const = 0;
    virtual Ref<Engine::SceneObject> FallTemplate() const = 0;
    virtual void WriteValues(Engine::ShaderValues& globals) const = 0;

private:
    void PlaceInstance();

    Ref<Engine::SceneObject> _instance;
};
