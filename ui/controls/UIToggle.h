#pragma once

#include "engine/ui/controls/Toggle.h"
#include "ui/controls/RedPointBadge.h"
#include "ui/controls/ReportingControl.h"

/// A toggle that reports clicks and every change of its state to its module, with a sound and a badge.
class UIToggle : public Engine::Toggle, public ReportingControl, public RedPointBadge {
public:
    static void Describe(Engine::Type<UIToggle>& type);

    void ToggleOn(bool on) { SetIsOn(on); }

    void OnPointerClick(Engine::PointerEventData& event) override;

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override { FindModule(*this); }
    void OnDisable() override;

    std::string soundPath;

private:
    void ReportValue(bool on) { Report(UIEVENT::UITOGGLE_ONVALUECHANGE, on); }
};
