#pragma once

#include "battle/combat/shots/ShootObjectBase.h"

namespace Kestrix {

/// A shot that weaves from side to side along a straight line and ends at its first contact.
class SO_Curval : public ShootObjectBase {
public:
    static void Describe(Engine::Type<SO_Curval>& type);

    SO_Curval() { type = _SOType::Curval; }

    void Init() override;
    void Shoot(ShootObjectInfo& soInfo) override;
    float GetRangePerFrame() const override;

    // Both over the travelled fraction of the range.
    Engine::Curve WaveSpeed; ///< Hundredths of a radian a frame.
    Engine::Curve Amplitude;
    float travelProgress = 0;

private:
    void OnFrame() override;
    void Contact(Ref<Engine::Collider> col) override;

    Vector3 _startPoint;
    Vector3 _startDir;
    Vector3 _curCenter;
    float _curSinRad = 0; ///< Carries over from flight to flight, which makes a stream of shots differ.
};

} // namespace Kestrix
