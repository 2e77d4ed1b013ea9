#pragma once

#include "ui/controls/ReportingSlider.h"

namespace Engine {
class ScrollView;
}

/// A slider that follows a scroll view on one axis and, when it has a module, drags it. Its handle shows only while
/// there is something to scroll.
class UIScrollSlider : public ReportingSlider {
public:
    enum class ScrollRectDirection { vertical, horizontal };

    static void Describe(Engine::Type<UIScrollSlider>& type);

    void OnScrollRectValueChange(Vector2 position);
    void OnDrag(Engine::PointerEventData& event) override;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    Ref<Engine::ScrollView> scrollRect;
    ScrollRectDirection scrollRectDirection = ScrollRectDirection::vertical;

private:
    bool IsHorizontal() const { return scrollRectDirection == ScrollRectDirection::horizontal; }
};
