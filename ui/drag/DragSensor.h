#pragma once

#include "engine/ui/UIBehaviour.h"
#include "ui/controls/ReportingControl.h"
#include "ui/drag/DragHandlers.h"

/// Tells from its first step whether a drag is horizontal or vertical, and passes it on to the component for that
/// direction. With no module at its start, it destroys its object.
class DragSensor : public Engine::UIBehaviour, public ReportingControl, public DragHandlers {
public:
    static void Describe(Engine::Type<DragSensor>& type);

    void OnBeginDrag(Engine::PointerEventData& event) override;
    void OnDrag(Engine::PointerEventData& event) override;
    void OnEndDrag(Engine::PointerEventData& event) override;

    bool enableOnDragEvent = false;
    float dragThreshold = 1; ///< Pixels. A drag whose first step is shorter is passed to nobody.
    // Both are read once, at the start.
    Ref<Engine::UIBehaviour> vicDragger;
    Ref<Engine::UIBehaviour> horDragger;

protected:
    /// What a step reports.
    virtual Vector2 StepValue(const Engine::PointerEventData& event) const = 0;

private:
    enum class DragType { None, Horizontal, Vertical };

    void OnStart() override;
    template <class Handler>
    void PassOn(void (Handler::*method)(Engine::PointerEventData&), Engine::PointerEventData& event);

    Ref<Engine::UIBehaviour> _verticalTarget;
    Ref<Engine::UIBehaviour> _horizontalTarget;
    DragType _dragType = DragType::None;
    bool _passingOn = false; ///< Sensors may name each other.
};
