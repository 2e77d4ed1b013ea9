/*
 * Runs a slider from one value to another. The slider is found at creation, and Play hands its
 * accessors to PlayBetween.
 */
#include "render/tweens/TweenSlider.h"

#include "engine/ui/controls/Slider.h"

using Engine::Slider;

ENGINE_TYPE(TweenSlider, Tween);

void TweenSlider::Describe(Engine::Type<TweenSlider>& type)
{
    type.Field("from", &TweenSlider::from).Field("to", &TweenSlider::to).Holds(&TweenSlider::_slider);
}

void TweenSlider::OnCreate()
{
    _slider = GetComponent<Slider>();
}

void TweenSlider::Play(bool forward)
{
    PlayBetween(_slider, &Slider::Value, &Slider::SetValue, from, to, forward, duration);
}
