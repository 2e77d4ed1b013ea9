#pragma once

#include "engine/ui/UIBehaviour.h"
#include "ui/controls/ReportingControl.h"
#include "ui/drag/DragHandlers.h"

class UIDropper;

/// Moves an object with the pointer, and reports the drag's phases and the drop targets that it meets. Points and
/// limits are in world units.
class UIDragger : public Engine::UIBehaviour, public ReportingControl, public DragHandlers {
public:
    enum class Navigation {
        follow, ///< The object goes to the pointer.
        offset, ///< It moves from where it was by as much as the pointer has.
    };

    static void Describe(Engine::Type<UIDragger>& type);
    /// Only when the limit is reached on both axes.
    static bool IsOutRect(Vector2 point, Vector2 limit);

    void OnBeginDrag(Engine::PointerEventData& event) override;
    void OnDrag(Engine::PointerEventData& event) override;
    void OnEndDrag(Engine::PointerEventData& event) override;

    Navigation navigation = Navigation::follow;
    float scale = 1;                ///< Of the displacement in offset mode.
    Vector2 moveLimit;              ///< Zero on both axes: none.
    Vector2 offset;                 ///< From the pointer in follow mode.
    Ref<Engine::Transform> dragObj; ///< By default the dragger itself.
    bool dragEventOn = false;       ///< Report every step.
    bool checkDropper = false;      ///< Report entering and leaving the drop targets that have `dropperTag`.
    std::string dropperTag;
    bool canDrag = true;
    bool normalization = false; ///< Offset mode moves only right and up.

private:
    void OnStart() override;
    Vector2 LimitedMove(Vector3 pointer) const;
    Vector2 ObjectPosition(Vector2 move) const;
    void TrackDropper(const Ref<Engine::SceneObject>& under);
    void SetPhase(int phase, Vector3 pointer);
    void ReportDropper(int eventID, const UIDropper& dropper);

    Vector3 _dragObjStartPos;
    Vector3 _startPos;
    List<Engine::Any> value{{}, {}, {}, {}}; ///< Sent with every event; what one does not set stays from the last.
    Ref<Engine::SceneObject> _lastGo;
    Ref<UIDropper> _lastDropper;
};
