#pragma once

#include "ui/drag/DragHandlers.h"

namespace Engine {
class ScrollView;
}

/// Beside a scroll view inside another: shares each drag with the outer one, and at every step leaves only the view
/// enabled that scrolls that way.
class NestedScrollRect : public Engine::Component, public DragHandlers {
public:
    static void Describe(Engine::Type<NestedScrollRect>& type);

    void OnBeginDrag(Engine::PointerEventData& event) override;
    void OnDrag(Engine::PointerEventData& event) override;
    void OnEndDrag(Engine::PointerEventData& event) override;

    Ref<Engine::ScrollView> anotherScrollRect; ///< By default the nearest one above.
    bool thisIsUpAndDown = false;

private:
    void OnCreate() override;

    Ref<Engine::ScrollView> thisScrollRect;
};
