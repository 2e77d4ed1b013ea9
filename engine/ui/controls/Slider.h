#pragma once

#include "engine/ui/controls/TrackControl.h"

namespace Engine {

class Slider : public TrackControl {
public:
    static void Describe(Type<Slider>& type);

    float Value() const { return _value; }
    /// Clamped to the range.
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float NormalizedValue() const { return Math::InverseLerp(_minValue, _maxValue, _value); }
    void SetNormalizedValue(float fraction) { SetValue(Math::Lerp(_minValue, _maxValue, fraction)); }
    float MinValue() const { return _minValue; }
    void SetMinValue(float value);
    float MaxValue() const { return _maxValue; }
    void SetMaxValue(float value);

    void OnPointerDown(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnLoaded() override { _value = Allowed(_value); }

    /// Stretched from the start to the value; a filled image on it gets its fill amount instead.
    Ref<RectTransform> fillRect;
    bool wholeNumbers = false;

private:
    void ShowValue() override;
    float Allowed(float value) const;
    void Set(float value, bool notify);
    std::optional<float> PointerFraction(const PointerEventData& event) const;

    float _value = 0;
    float _minValue = 0;
    float _maxValue = 1;
    float _grabOffset = 0;
};

} // namespace Engine
