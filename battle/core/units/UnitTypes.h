#pragma once

#include "engine/core/types/Type.h"

namespace Kestrix {

/// A unit has exactly one kind; masks combine several.
enum class UnitType {
    Normal = 1,
    Elite = 2,
    Boss = 4,
    Pet = 8,
    Neutral = 16,
    Home = 32,
    Player = 64,
    Ally = 128,
    Barrier = 256,
    Hostage = 512,
    Trap = 1024,
};
ENGINE_FLAGS(UnitType);

/// Every bit of `type` lies in `mask`, so an empty type is within every mask.
constexpr bool IsWithin(UnitType type, UnitType mask)
{
    return (type & mask) == type;
}

/// Auto-aim prefers the lower level, and never aims at None.
enum class AimLevel { High, Medium, Low, None };

enum class BuffStatus { Paralysis = 1, Burning = 2, Freeze = 4, Dizzy = 8, Slow = 16, Poison = 32 };
ENGINE_FLAGS(BuffStatus);

enum class _OverrideMode { Replace, Addition, Multiply };

} // namespace Kestrix
