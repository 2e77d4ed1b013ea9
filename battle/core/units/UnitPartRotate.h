#pragma once

#include "engine/Engine.h"

namespace Kestrix {
class Unit;
}

/// Spins a part of a unit's model about the world's up axis, except while the unit is stunned.
class UnitPartRotate : public Engine::Component {
public:
    static void Describe(Engine::Type<UnitPartRotate>& type);

    float rotateRate = 90; ///< Degrees per second.

private:
    void OnCreate() override;
    void OnFrame() override;

    Ref<Kestrix::Unit> unit;
};
