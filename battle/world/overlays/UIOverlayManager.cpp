/*
 * Hands overlays to units as they appear. The hub's new-unit event reaches the static NewUnit,
 * which passes the unit to the current instance. That instance asks each pool whether its rules
 * match, and a matching pool reuses or clones an overlay, which is then announced to the
 * listeners. An overlay is free while its object is inactive, so switching it off is all it takes
 * to give it back.
 */
#include "battle/world/overlays/UIOverlayManager.h"

#include "battle/core/hub/Kex.h"
#include "battle/core/units/Unit.h"
#include "battle/world/hud/UIMainControl.h"

namespace Kestrix_UI {
namespace {

Ref<UIOverlayManager> instance;
const Engine::ResetHook reset([] { instance = nullptr; });

} // namespace

ENGINE_TYPE(UIOverlayManager::Pool);
ENGINE_TYPE(UIOverlayManager, Engine::Component);

void UIOverlayManager::Pool::Describe(Engine::Type<Pool>& type)
{
    type.Field("Prefab", &Pool::Prefab)
        .Field("AttachOnHostile", &Pool::AttachOnHostile)
        .Field("AttachOnPlayer", &Pool::AttachOnPlayer)
        .Field("AttachByUnitTypes", &Pool::AttachByUnitTypes)
        .Field("AttachBySpecificType", &Pool::AttachBySpecificType)
        .Field("PoolCount", &Pool::PoolCount)
        .Field("instances", &Pool::instances, Engine::ScriptOnly);
}

// The rules are alternatives and one hit is enough, so a single pool can serve the player and one
// specific type as well.
bool UIOverlayManager::Pool::Matches(const Kestrix::Unit& unit) const
{
    return AttachBySpecificType == unit.specificType || (AttachOnHostile && unit.IsHostile()) ||
           (AttachOnPlayer && unit.IsPlayer()) || Kestrix::IsWithin(unit.unitType, AttachByUnitTypes);
}

Ref<UIUnitOverlay> UIOverlayManager::Pool::Spawn(Kestrix::Unit& unit)
{
    const auto free = std::ranges::find_if(
        instances.Items(), [](const Ref<UIUnitOverlay>& overlay) { return overlay && !overlay->Owner().ActiveSelf(); });
    const Ref<UIUnitOverlay> overlay = free != instances.Items().end() ? *free : Grow();
    // The unit is bound before the activation, because an active overlay without a unit switches
    // itself off in its late frame.
    overlay->unit = unit;
    overlay->Owner().SetActive(true);
    return overlay;
}

// Needs a Prefab, which both paths to it check beforehand. The caller decides whether the clone is
// active: Spawn switches it on, OnCreate switches it off.
Ref<UIUnitOverlay> UIOverlayManager::Pool::Grow()
{
    const auto overlay = UI::Clone(Prefab->Owner())->GetComponent<UIUnitOverlay>();
    instances.Add(overlay);
    return overlay;
}

void UIOverlayManager::Describe(Engine::Type<UIOverlayManager>& type)
{
    using T = UIOverlayManager;
    type.Field("unitOverlayPools", &T::unitOverlayPools)
        .StaticMethod("GetInstance", &GetInstance)
        .StaticMethod("NewUnit", &NewUnit)
        .Method("_NewUnit", &T::_NewUnit)
        .Method("FindOverlay", &T::FindOverlay)
        .Method("AddOnNewOverlay", &T::AddOnNewOverlay)
        .Method("RemoveOnNewOverlay", &T::RemoveOnNewOverlay)
        .Holds(&T::onNewOverlay);
}

Ref<UIOverlayManager> UIOverlayManager::GetInstance()
{
    return instance ? instance : nullptr;
}

void UIOverlayManager::NewUnit(Ref<Kestrix::Unit> unit)
{
    if (instance)
        instance->_NewUnit(std::move(unit));
}

// A unit that matches several pools gets an overlay from each, and listeners are called once for
// each overlay. Units announced while the switch is off get none, and nothing here goes back for
// them later.
void UIOverlayManager::_NewUnit(Ref<Kestrix::Unit> unit)
{
    if (!UIMainControl::EnableHPOverlay())
        return;
    for (const Ref<Pool>& pool : unitOverlayPools)
        if (unit && pool && pool->Prefab && pool->Matches(*unit))
            onNewOverlay(pool->Spawn(*unit));
}

Ref<UIUnitOverlay> UIOverlayManager::FindOverlay(Ref<Kestrix::Unit> unit) const
{
    // A missing pool counts as an empty list. Inactive overlays are passed over because their unit
    // field is not cleared on release and may still name the unit they last followed.
    for (const Ref<Pool>& pool : unitOverlayPools)
        for (const Ref<UIUnitOverlay>& overlay : pool ? pool->instances : List<Ref<UIUnitOverlay>>())
            if (overlay && overlay->Owner().ActiveSelf() && overlay->unit == unit)
                return overlay;
    return nullptr;
}

void UIOverlayManager::OnCreate()
{
    instance = this;
    // The clones made ahead are switched off so that Spawn finds them free. PoolCount is a
    // starting size and no limit: with 3, a fourth unit at the same time makes Spawn clone one
    // more.
    for (const Ref<Pool>& pool : unitOverlayPools)
        while (pool && pool->Prefab && pool->instances.Count() < pool->PoolCount)
            pool->Grow()->Owner().SetActive(false);
}

void UIOverlayManager::OnEnable()
{
    // The listener is the static function, so the event goes to whichever object is the instance,
    // and Remove must name the same function.
    Kestrix::Kex::onNewUnitE.Add(&NewUnit);
}

void UIOverlayManager::OnDisable()
{
    Kestrix::Kex::onNewUnitE.Remove(&NewUnit);
}

} // namespace Kestrix_UI
