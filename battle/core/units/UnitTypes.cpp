/*
 * Lists the enumerators of the four unit enums for the engine, under the names that the header
 * declares.
 */
#include "battle/core/units/UnitTypes.h"

namespace Kestrix {

ENGINE_ENUM(UnitType, Normal, Elite, Boss, Pet, Neutral, Home, Player, Ally, Barrier, Hostage, Trap);
ENGINE_ENUM(AimLevel, High, Medium, Low, None);
ENGINE_ENUM(BuffStatus, Paralysis, Burning, Freeze, Dizzy, Slow, Poison);
ENGINE_ENUM(_OverrideMode, Replace, Addition, Multiply);

} // namespace Kestrix
