/*
 * Registers the ability type with the engine and covers an ability's life around its activations:
 * loading its templates, copying it for a unit, and answering whether it may be launched. Preload
 * fills the template references and Clone copies them along, so a definition is preloaded first
 * and cloned afterwards. What an ability shares with an extra ability is delegated to the
 * AbilityAction base, and the methods here add the parts that only a full ability has.
 */
#include "battle/combat/abilities/Ability.h"

#include "battle/combat/abilities/AbilityEffect.h"
#include "battle/combat/abilities/AbilitySFX.h"
#include "battle/combat/abilities/Ability_DB.h"
#include "battle/combat/abilities/ExtraShootPoint.h"
#include "battle/combat/abilities/custom/CustomAbilityBase.h"
#include "battle/combat/support/Definitions.h"
#include "battle/core/control/GameControl.h"
#include "battle/core/player/UnitPlayer.h"
#include "battle/world/warnings/WarningObject.h"
#include "content/resources/ResModuleUtility.h"

namespace Kestrix {

namespace {
constexpr int PooledSummons = 1;
}

ENGINE_ENUM(_MoveType, Blink, Dash, Teleport);
ENGINE_ENUM(_SummonPositionType, RandomSpawner, ClosestSpawner);
ENGINE_ENUM(_SummonAssignType, Random, Equally);
ENGINE_TYPE(Ability, Item);

// The strings are the names the members are registered under and need not match the C++
// identifiers: srcUnit is registered as SrcUnit. DescribeAction adds the members of the shared
// base first.
void Ability::Describe(Engine::Type<Ability>& type)
{
    DescribeAction(type);
    type.Constructor<>()
        .Field("SrcUnit", &Ability::srcUnit, Engine::ReadOnly)
        .Field("SummonUnits", &Ability::summonUnits, Engine::ReadOnly)
        .Field("killBodyOnFinish", &Ability::killBodyOnFinish)
        .Field("desp", &Ability::desp)
        .Field("disableColliderFrom", &Ability::disableColliderFrom)
        .Field("disableColliderTo", &Ability::disableColliderTo)
        .Field("triggerAnimation", &Ability::triggerAnimation)
        .Field("animationLength", &Ability::animationLength)
        .Field("allowTurretRotation", &Ability::allowTurretRotation)
        .Field("attachMovement", &Ability::attachMovement)
        .Field("attachMovementDelay", &Ability::attachMovementDelay)
        .Field("attachMovementDistance", &Ability::attachMovementDistance)
        .Field("attachMovementCurve", &Ability::attachMovementCurve)
        .Field("stopMovementWhenCollided", &Ability::stopMovementWhenCollided)
        .Field("movementColliderRadius", &Ability::movementColliderRadius)
        .Field("autoRotation", &Ability::autoRotation)
        .Field("autoRotateSpeed", &Ability::autoRotateSpeed)
        .Field("moveType", &Ability::moveType)
        .Field("duration", &Ability::duration)
        .Field("ignoreY", &Ability::ignoreY)
        .Field("summonPosType", &Ability::summonPosType)
        .Field("summonAssignType", &Ability::summonAssignType)
        .Field("summmonPrefabs", &Ability::summmonPrefabs)
        .Field("summonPosNum", &Ability::summonPosNum)
        .Field("currentCD", &Ability::currentCD)
        .Field("applyEffects", &Ability::applyEffects)
        .Field("extraAbilities", &Ability::extraAbilities)
        .Field("OnFinish", &Ability::OnFinish, Engine::ScriptOnly)
        .Method("Clone", &Ability::Clone)
        .Method("Preload", &Ability::Preload)
        .Method("Deref", &Ability::Deref)
        .Method("Init", &Ability::Init)
        .Method("IsReady", &Ability::IsReady)
        .Method("SetSrcUnit", &Ability::SetSrcUnit)
        .Method("Activate", &Ability::Activate)
        .Method("Update", &Ability::Update)
        .Method("Pause", &Ability::Pause)
        .Method("Interrupt", &Ability::Interrupt)
        .Method("Finish", &Ability::Finish)
        .Method("ApplyAttack", &Ability::ApplyAttack)
        .Method("ShootSO", &Ability::ShootSO)
        .Method("UpdateAttachMovement", &Ability::UpdateAttachMovement)
        .Method("ChangeEffect", &Ability::ChangeEffect)
        .Method("GetShootObjectSrcTransform", &Ability::GetShootObjectSrcTransform);
}

Ability::Ability() = default;

// Starts from a memberwise copy, in which the references still point at the definition's records.
// BecomeClone and the two CloneEach calls then replace those that a unit must be able to change on
// its own. currentCD is carried over as it stands; Init is what sets it to 0.
Ref<Ability> Ability::Clone(Ref<Unit> source) const
{
    Ref<Ability> clone = New<Ability>(*this);
    clone->BecomeClone();
    clone->srcUnit = std::move(source);
    clone->applyEffects = Definitions::CloneEach(applyEffects);
    clone->extraAbilities = Definitions::CloneEach(extraAbilities);

    // The copy may come from an ability in mid-activation, so its listener and its running timers
    // are dropped. An empty abTick marks a clone that has not been activated yet.
    clone->OnFinish = nullptr;
    clone->abTick.reset();
    clone->applyPos = {};
    clone->restLength = clone->currentTimeOfAttachMovement = clone->lastAttachMovement = 0;
    clone->collided = false;

    // Without a database the clone is still returned, just not listed.
    if (Ability_DB::instance)
        Ability_DB::instance->cloneList.Add(clone);
    return clone;
}

void Ability::Preload(ResModuleUtility& utility)
{
    // Lets go of what an earlier call loaded, so that Preload can be repeated.
    Deref();
    PreloadAction(utility);
    // Has to follow PreloadAction, which sets launchObj. That stays null when there is no
    // template, hence the check before the component lookup.
    if (const Ref<CustomAbilityBase> custom = launchObj ? launchObj->GetComponent<CustomAbilityBase>() : nullptr)
        custom->Preload();
    for (const Ref<ExtraAbility>& extra : extraAbilities)
        extra->Preload(utility);
    if (type == _AbilityType::Summon)
        PreloadSummons(utility);
}

// Clones share this list with the definition, so it is emptied and refilled in place; without the
// Clear, a second preload would append the same summons again. A key that yields no object is
// skipped, so indices need not match summmonPrefabs: three keys of which the second fails give two
// entries.
void Ability::PreloadSummons(ResModuleUtility& utility)
{
    summonUnits.Clear();
    for (const std::string& key : summmonPrefabs)
        if (const Ref<Engine::SceneObject> summon = Definitions::LoadPooled(utility, key, PooledSummons))
            summonUnits.Add(summon);
}

void Ability::Deref()
{
    for (const Ref<ExtraAbility>& extra : extraAbilities)
        extra->Deref();
    DerefAction();
}

// Expects the templates to be loaded already, because shootObject is what the check looks at. A
// shoot ability without one is only reported, not disabled.
void Ability::Init()
{
    currentCD = 0;
    if (type == _AbilityType::Shoot && !shootObject)
        Engine::Log::Warning("Ability (" + name + ") - is shoot type but no shoot object has been assigned");
}

// Energy is checked first, so an ability that lacks energy and is also cooling down reports the
// energy. Energy equal to the cost is enough: 5 of 5 passes. With no player the energy check is
// skipped.
std::string Ability::IsReady() const
{
    if (const Ref<UnitPlayer> player = GameControl::GetPlayer(); player && player->energy < cost)
        return "Insufficient Energy";
    return currentCD > 0 ? "Ability on Cooldown" : "";
}

// Writes into aStats, which BecomeClone has made the clone's own, so the change stays with this
// ability. On a definition it would pass to clones made later. The second argument is ignored.
void Ability::ChangeEffect(int newID, int)
{
    aStats->effectID = newID;
}

// Null when there is no player. The source unit plays no part, even for an ability that belongs to
// another unit.
Ref<Engine::Transform> Ability::GetShootObjectSrcTransform() const
{
    const Ref<UnitPlayer> player = GameControl::GetPlayer();
    if (!player)
        return nullptr;
    return player->turretObj ? *player->turretObj : player->GetTransform();
}

} // namespace Kestrix
