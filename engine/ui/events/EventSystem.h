#pragma once

#include "engine/ui/events/EventHandlers.h"

namespace Engine {

/// Turns fingers, the mouse and the Return key into UI events at the start of each frame. There is always exactly one;
/// scenes need no object for it.
class EventSystem : public Object {
public:
    static void Describe(Type<EventSystem>& type);
    static EventSystem& Current();

    /// Everything under a screen point, the topmost first.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
    /// Whether that pointer, or by default any, is over something.
    bool IsPointerOverObject(std::optional<int> pointerId = {}) const;

    const Ref<SceneObject>& Selected() const { return _selected; }
    void SetSelected(Ref<SceneObject> object);

    /// For the frame loop.
    void Process();

    bool enabled = true;           ///< Off: presses in progress end without a click, and no new ones begin.
    bool multiTouchEnabled = true; ///< Off: a finger that lands while another is down sends no UI events.
    int pixelDragThreshold = 10;

private:
    struct Pointer {
        Ref<PointerEventData> event;
        bool held = false;
    };

    void ProcessTouches();
    void ProcessMouse();
    Pointer* Find(int pointerId);
    Pointer& FindOrAdd(int pointerId);
    template <class Predicate>
    void CancelPointers(Predicate isGone);
    void CollectHits(Vector2 screenPoint);
    void MoveTo(PointerEventData& event, Vector2 position);
    void Press(PointerEventData& event);
    void Drag(PointerEventData& event) const;

    std::vector<Pointer> _pointers;
    std::vector<RaycastResult> _hits;
    Ref<SceneObject> _selected;
    Vector2 _mousePosition;
};

} // namespace Engine
