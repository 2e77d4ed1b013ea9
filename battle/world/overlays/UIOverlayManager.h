#pragma once

#include "battle/core/units/UnitTypes.h"
#include "battle/world/overlays/UIUnitOverlay.h"

namespace Kestrix_UI {

/// Gives each new unit an overlay from every pool whose rules match it.
class UIOverlayManager : public Engine::Component {
public:
    using OverlayEvent = Engine::Event<Ref<UIUnitOverlay>>;

    class Pool : public Engine::Object {
    public:
        static void Describe(Engine::Type<Pool>& type);

        bool Matches(const Kestrix::Unit& unit) const;
        /// The first inactive instance, or a new one, bound to the unit and activated.
        Ref<UIUnitOverlay> Spawn(Kestrix::Unit& unit);
        Ref<UIUnitOverlay> Grow();

        Ref<UIUnitOverlay> Prefab;
        bool AttachOnHostile = false;
        bool AttachOnPlayer = false;
        Kestrix::UnitType AttachByUnitTypes{};
        int AttachBySpecificType = -1;
        int PoolCount = 0;
        List<Ref<UIUnitOverlay>> instances;
    };

    static void Describe(Engine::Type<UIOverlayManager>& type);
    static Ref<UIOverlayManager> GetInstance();
    static void NewUnit(Ref<Kestrix::Unit> unit);

    void _NewUnit(Ref<Kestrix::Unit> unit);
    Ref<UIUnitOverlay> FindOverlay(Ref<Kestrix::Unit> unit) const;
    void AddOnNewOverlay(const OverlayEvent::Listener& listener) { onNewOverlay.Add(listener); }
    void RemoveOnNewOverlay(const OverlayEvent::Listener& listener) { onNewOverlay.Remove(listener); }

    List<Ref<Pool>> unitOverlayPools;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    OverlayEvent onNewOverlay;
};

} // namespace Kestrix_UI
