#pragma once

#include "engine/ui/controls/TrackControl.h"

namespace Engine {

class Scrollbar : public TrackControl {
public:
    static void Describe(Type<Scrollbar>& type);

    float Value() const { return _value; }
    /// Clamped to 0..1.
    void SetValue(float value);
    /// The handle's share of the track.
    float Size() const { return _size; }
    void SetSize(float size);

    /// A press beside the handle brings the handle there.
    void OnPointerDown(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;

private:
    void ShowValue() override;
    void FollowPointer(const PointerEventData& event);

    float _value = 0;
    float _size = 0.2f;
    float _grabOffset = 0; ///< From the handle's start.
};

} // namespace Engine
