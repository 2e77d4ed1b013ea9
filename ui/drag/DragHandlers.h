#pragma once

#include "engine/ui/events/EventHandlers.h"

/// For a component that follows a drag from its begin to its end.
struct DragHandlers : Engine::BeginDragHandler, Engine::DragHandler, Engine::EndDragHandler {
protected:
    template <class Control>
    static void DescribeDragHandlers(Engine::Type<Control>& type)
    {
        type.Method("OnBeginDrag", &Control::OnBeginDrag)
            .Method("OnDrag", &Control::OnDrag)
            .Method("OnEndDrag", &Control::OnEndDrag);
    }
};
