#pragma once

#include "engine/ui/controls/Slider.h"
#include "ui/controls/ReportingControl.h"

/// A slider that reports presses and drag steps. It never looks for a module itself.
class ReportingSlider : public Engine::Slider, public ReportingControl {
public:
    static void Describe(Engine::Type<ReportingSlider>& type);

    void OnPointerDown(Engine::PointerEventData& event) override;
    void OnPointerUp(Engine::PointerEventData& event) override;
    void OnDrag(Engine::PointerEventData& event) override;

    std::string soundPath;
};
