/*
 * Registers UnitAI with the engine's type system: its base type, the enums it works with, and its
 * fields, property and methods under string names. Describe does the latter in one chained call on
 * the type it is given. The state of a running task, such as `taskId`, `_cmd` and `moveDst`, is
 * not among the registered fields.
 */
#include "battle/combat/abilities/Ability.h"
#include "battle/core/ai/UnitAI.h"
#include "battle/core/movement/MovementDriver.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/navigation/NavigationAgent.h"

namespace Kestrix {

ENGINE_TYPE(UnitAI, Unit);
// TickMove handles exactly these states and throws on any other value.
ENGINE_ENUM(MovementState, Still, Target, TargetTurn, Destination);
ENGINE_ENUM(AimState, Still, Target, Reset);
// SendAIEvent passes the value on as a plain integer, so renumbering the enum changes what the
// script receives.
ENGINE_ENUM(AIEvent, SetFlag, ClearFlag);
// Each of these has a case in StartCommand, which throws for anything else. A new command needs a
// case there, and one in LabelOf if debug drawing is to name it.
ENGINE_ENUM(AICommand, Idle, MoveTo, NavToTarget, UseAbility, EngageTarget, TurnToTarget, Perform, EvadeTarget,
            TowardTarget, Wander, PetFollow, PetShield, NPCFollow);

void UnitAI::Describe(Engine::Type<UnitAI>& type)
{
    // The names are strings apart from the member pointers, so renaming a C++ member leaves its
    // registered name alone. The DebugSearch property goes through SetDebugSearch, which also
    // clears old points, while the `_debugSearch` field is bound to the member directly.
    type.Field("forcePreload", &UnitAI::forcePreload)
        .Field("agent", &UnitAI::agent)
        .Field("driver", &UnitAI::driver)
        .Field("aiType", &UnitAI::aiType)
        .Field("thinkInterval", &UnitAI::thinkInterval)
        .Field("destroyUponPlayerContact", &UnitAI::destroyUponPlayerContact)
        .Field("alwaysShootTowardsTarget", &UnitAI::alwaysShootTowardsTarget)
        .Field("abilityIDList", &UnitAI::abilityIDList)
        .Field("deathAbilityIDList", &UnitAI::deathAbilityIDList)
        .Field("spawnSFX", &UnitAI::spawnSFX)
        .Field("roarSFX", &UnitAI::roarSFX)
        .Field("roarCDMin", &UnitAI::roarCDMin)
        .Field("roarCDMax", &UnitAI::roarCDMax)
        .Field("_moveIdleAudioSource", &UnitAI::_moveIdleAudioSource, Engine::TemplateOnly)
        .Field("_debugAI", &UnitAI::_debugAI, Engine::TemplateOnly)
        .Field("_debugPetTarget", &UnitAI::_debugPetTarget, Engine::TemplateOnly)
        .Field("_debugSearch", &UnitAI::_debugSearch, Engine::TemplateOnly)
        .Holds(&UnitAI::triggerUnits, &UnitAI::abilityList, &UnitAI::currentAbility)
        .Property("DebugSearch", &UnitAI::DebugSearch, &UnitAI::SetDebugSearch)
        .Method("DispatchAICommand", &UnitAI::DispatchAICommand)
        .Method("TaskComplete", &UnitAI::TaskComplete)
        .Method("SendAIEvent", &UnitAI::SendAIEvent)
        .Method("FireAbility", &UnitAI::FireAbility)
        .Method("OverrideAbilityRange", &UnitAI::OverrideAbilityRange)
        .Method("PetChooseTarget", &UnitAI::PetChooseTarget)
        .Method("ForceSetPosition", &UnitAI::ForceSetPosition)
        .Method("SetMoveTargetOffset", &UnitAI::SetMoveTargetOffset)
        .Method("GetMoveTargetOffset", &UnitAI::GetMoveTargetOffset)
        .Method("HasTarget", &UnitAI::HasTarget)
        .Method("HasAttackTarget", &UnitAI::HasAttackTarget)
        .Method("TargetDistance", &UnitAI::TargetDistance)
        .Method("TargetDistanceToCollider", &UnitAI::TargetDistanceToCollider)
        .Method("TargetAngle", &UnitAI::TargetAngle)
        .Method("TurretTargetAngle", &UnitAI::TurretTargetAngle)
        .Method("DistToPlayer", &UnitAI::DistToPlayer)
        .Method("TargetPosition", &UnitAI::TargetPosition)
        .Method("SelfPosition", &UnitAI::SelfPosition)
        .Method("hpPct", &UnitAI::hpPct)
        .Method("GetAbilityList", &UnitAI::GetAbilityList)
        .Method("GetAbilityCount", &UnitAI::GetAbilityCount);
}

} // namespace Kestrix
