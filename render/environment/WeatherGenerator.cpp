/*
 * Runs the cycle common to all weather and asks the derived class for the keyword, the falling
 * object and the values.
 */
#include "render/environment/WeatherGenerator.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/Shader.h"

ENGINE_TYPE(WeatherGenerator, Engine::Component);

void WeatherGenerator::Describe(Engine::Type<WeatherGenerator>& type)
{
    type.Field("RelativePosition", &WeatherGenerator::RelativePosition)
        .Field("RelativeRotation", &WeatherGenerator::RelativeRotation)
        .Holds(&WeatherGenerator::_instance);
}

void WeatherGenerator::OnEnable()
{
    // Set before the early return, so that the surface effect works without a camera or falling
    // object.
    Engine::Shader::SetKeyword(Keyword(), true);
    const Ref<Engine::Camera> camera = Engine::Camera::Main();
    if (!camera || !FallTemplate())
        return;
    // Made on enable alone: a main camera that appears later gets no particles until the next
    // enable.
    _instance = Engine::Instantiate(FallTemplate(), camera->GetTransform());
    PlaceInstance();
}

void WeatherGenerator::OnFrame()
{
    WriteValues(Engine::Shader::Globals());
    PlaceInstance();
}

void WeatherGenerator::OnDisable()
{
    Engine::Shader::SetKeyword(Keyword(), false);
    // Emptied as well, because the next OnEnable may return without setting it.
    Engine::Destroy(std::exchange(_instance, nullptr));
}

void WeatherGenerator::PlaceInstance()
{
    if (!_instance)
        return;
    _instance->GetTransform().SetLocalPosition(RelativePosition);
    _instance->GetTransform().SetLocalEulerAngles(RelativeRotation);
}
