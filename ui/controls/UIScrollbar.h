#pragma once

#include "engine/ui/controls/Scrollbar.h"
#include "ui/controls/ReportingControl.h"

/// A scroll bar that reports presses and every change of its value. It never looks for a module itself.
class UIScrollbar : public Engine::Scrollbar, public ReportingControl {
public:
    static void Describe(Engine::Type<UIScrollbar>& type);

    void OnPointerDown(Engine::PointerEventData& event) override;
    void OnPointerUp(Engine::PointerEventData& event) override;

    void OnCreate() override;
    void OnDestroy() override;

    std::string soundPath;

private:
    void ReportValue(float value) { Report(UIEVENT::UISCROLLBAR_ONVALUECHANGE, value); }
};
