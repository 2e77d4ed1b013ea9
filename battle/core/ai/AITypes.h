#pragma once

namespace Kestrix {

enum class MovementState { Still, Target, TargetTurn, Destination };

/// What the turret does.
enum class AimState { Still, Target, Reset };

/// Their meaning belongs to the scripts.
enum class AIEvent { SetFlag = 1, ClearFlag = 2 };

/// What a script can tell an AI unit to do. The comments give the three parameters.
enum class AICommand {
    Idle = 0,         ///< 0 resets the turret.
    MoveTo = 1,       ///< x, z.
    NavToTarget = 2,  ///< Stop angle, stop distance, above 0 to measure the angle with the turret.
    UseAbility = 3,   ///< Ability id.
    EngageTarget = 4, ///< As NavToTarget; shoots on the way.
    TurnToTarget = 5, ///< Stop angle, unused, above 0 to measure it with the turret.
    Perform = 6,      ///< Type, seconds.
    EvadeTarget = 7,  ///< Fan angle x 360 + step angle, radius.
    TowardTarget = 8, ///< As EvadeTarget.
    Wander = 9,       ///< x and z of a centre, radius: positive toward the centre, else away.
    PetFollow = 101,  ///< x and z of an offset from the player.
    PetShield = 102,  ///< Radius.
    NPCFollow = 103,  ///< Formation priority.
};

} // namespace Kestrix
