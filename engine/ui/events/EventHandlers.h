#pragma once

#include "engine/ui/events/PointerEventData.h"

// Interfaces for components. An event goes to the hit object or its nearest ancestor with an enabled handler, and
// there to every enabled component that has the interface. A release sends up, click, drop and end drag, in that order.
namespace Engine {

/// Enter and exit go to every object from the hit one upwards.
struct PointerEnterHandler {
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& event) = 0;
};

struct PointerExitHandler {
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& event) = 0;
};

struct PointerDownHandler {
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& event) = 0;
};

/// Goes to the pressed object, also when another object's drag takes the pointer over.
struct PointerUpHandler {
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& event) = 0;
};

struct PointerClickHandler {
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& event) = 0;
};

/// The object with the DragHandler is told of the press, before any drag.
struct PotentialDragHandler {
    virtual ~PotentialDragHandler() = default;
    virtual void OnPotentialDrag(PointerEventData& event) = 0;
};

/// Begin and end go to the object with the DragHandler.
struct BeginDragHandler {
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& event) = 0;
};

struct DragHandler {
    virtual ~DragHandler() = default;
    virtual void OnDrag(PointerEventData& event) = 0;
};

struct EndDragHandler {
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& event) = 0;
};

struct DropHandler {
    virtual ~DropHandler() = default;
    virtual void OnDrop(PointerEventData& event) = 0;
};

struct ScrollHandler {
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(PointerEventData& event) = 0;
};

/// The Return key, on the selected object.
struct SubmitHandler {
    virtual ~SubmitHandler() = default;
    virtual void OnSubmit() = 0;
};

/// The Escape key, on the selected object.
struct CancelHandler {
    virtual ~CancelHandler() = default;
    virtual void OnCancel() = 0;
};

/// An arrow key, on the selected object.
struct MoveHandler {
    virtual ~MoveHandler() = default;
    virtual void OnMove() = 0;
};

struct SelectionHandler {
    virtual ~SelectionHandler() = default;
    virtual void OnSelectionChanged(bool selected) = 0;
};

} // namespace Engine
