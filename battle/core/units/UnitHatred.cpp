/*
 * Keeps a table of hated units with a number for each, and picks a unit's target from it. Each
 * hatredList entry is mirrored in the hated unit's beHatredList, so a unit that goes away can find
 * everyone who hates it; both sides must change together. UpdateHatred renews the table by
 * distance, and FindTarget only reads it.
 */
#include "battle/core/control/GameControl.h"
#include "battle/core/hub/Kex.h"
#include "battle/core/player/UnitPlayer.h"
#include "battle/core/support/ScratchList.h"
#include "battle/core/units/UnitTracker.h"

namespace Kestrix {

constexpr float FarthestHated = 999999;

void Unit::AddHatred(Unit& unit, int hatred)
{
    if (int* const total = hatredList.Find(unit)) {
        *total = Engine::Math::WrappingAdd(*total, hatred);
        unit.beHatredList[this] = *total;
    } else {
        hatredList[unit] = hatred;
        unit.AddBeHatred(*this, hatred);
    }
}

// An existing entry keeps its number; AddHatred writes later totals itself.
void Unit::AddBeHatred(Unit& unit, int hatred)
{
    if (!beHatredList.Contains(unit))
        beHatredList[unit] = hatred;
}

void Unit::RemoveHatred(Ref<Unit> unit)
{
    if (hatredList.Remove(unit) && unit)
        unit->RemoveBeHatred(this);
}

void Unit::RemoveBeHatred(Ref<Unit> unit)
{
    beHatredList.Remove(unit);
}

void Unit::LeaveHatredMirrors()
{
    for (const auto& [hated, hatred] : hatredList)
        if (hated)
            hated->RemoveBeHatred(this);
}

/// Takes a unit whose object is going out of every other unit's tables.
void Unit::ForgetHatred()
{
    LeaveHatredMirrors();
    // The table is emptied before the walk, and the entries are removed directly: RemoveHatred
    // would call back into this unit.
    for (const auto& [hater, hatred] : std::exchange(beHatredList, {}))
        if (hater)
            hater->hatredList.Remove(this);
    hatredList.Clear();
}

void Unit::UpdateHatred()
{
    if (targetTypes == UnitType{})
        return;

    ScratchList<Ref<Unit>> units;
    // Collected first, because RemoveHatred changes the table being walked.
    for (const auto& [hated, hatred] : hatredList)
        if (!hated || hated->destroyed ||
            Kex::DistanceToUnitBound(Position(), *hated) > static_cast<float>(exitHatredRadius))
            units.Items().push_back(hated);
    for (const Ref<Unit> forgotten : units)
        RemoveHatred(forgotten);

    UnitTracker::FindTargetsInRange(*this, static_cast<float>(hatredRadius), targetTypes, units.Items());
    // Units already hated keep the number they have built up.
    for (const Ref<Unit> seen : units)
        if (!hatredList.Contains(seen))
            AddHatred(*seen, seen->initHatred);
}

Ref<Unit> Unit::FindTarget() const
{
    const bool isAlly = unitType == UnitType::Ally;
    if (!isHostile && !isAlly)
        return GameControl::GetPlayer();

    Ref<Unit> best;
    int bestHatred = 0;
    float bestDistance = FarthestHated;
    // More hatred wins, then less distance: 8 at 50 away beats 5 at 12, which beats 5 at 20.
    // Starting from 0 leaves out negative hatred.
    for (const auto& [hated, hatred] : hatredList) {
        if (!hated || hatred < bestHatred)
            continue;
        const float distance = Kex::DistanceToUnitBound(Position(), *hated);
        if (hatred == bestHatred && !(distance < bestDistance))
            continue;
        if (isAlly && !UnitTracker::IsSightClear(Position(), hated->Position(), Kex::BlockLayerMask))
            continue;
        best = hated;
        bestHatred = hatred;
        bestDistance = distance;
    }
    if (best)
        return best;
    return missionTarget ? missionTarget : Ref<Unit>(GameControl::GetPlayer());
}

} // namespace Kestrix
