#pragma once

#include "battle/core/units/UnitTypes.h"

namespace Kestrix {

/// When an ability animates one part of its caster.
struct ComponentAnimator {
    static void Describe(Engine::Type<ComponentAnimator>& type);

    int ID = 0;          ///< Counts the caster's `components` from 1.
    float delay = 0;     ///< Seconds after the ability starts.
    float restDelay = 0; ///< Counted down by the running ability.
};

/// An effect given on contact to the units of some kinds.
struct ContackEffect {
    static void Describe(Engine::Type<ContackEffect>& type);

    int effectSn = 0;
    UnitType targetType{};
};

} // namespace Kestrix
