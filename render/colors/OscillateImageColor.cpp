/*
 * Rewrites the red, green and blue of the object's image every frame and keeps its alpha.
 */
#include "render/colors/OscillateImageColor.h"

#include "engine/ui/graphics/Image.h"
#include "render/colors/Pulse.h"

ENGINE_TYPE(OscillateImageColor, Engine::Component);

void OscillateImageColor::Describe(Engine::Type<OscillateImageColor>& type)
{
    using Self = OscillateImageColor;
    type.Field("freq", &Self::freq)
        .Field("minR", &Self::minR)
        .Field("maxR", &Self::maxR)
        .Field("minG", &Self::minG)
        .Field("maxG", &Self::maxG)
        .Field("minB", &Self::minB)
        .Field("maxB", &Self::maxB)
        .Holds(&Self::sprite);
}

void OscillateImageColor::OnCreate()
{
    sprite = GetComponent<Engine::Image>();
}

void OscillateImageColor::OnFrame()
{
    // The channels share freq and the time, so they peak together. At the default freq of 5, red
    // climbs from 0.5 to 1 in 0.1 seconds and is back at 0.2.
    const auto pulse = [this](float low, float high) { return Pulse(low, high, freq, Engine::Time::Now()); };
    if (sprite)
        sprite->SetColor({pulse(minR, maxR), pulse(minG, maxG), pulse(minB, maxB), sprite->GetColor().a});
}
