#pragma once

#include "engine/ui/controls/InputField.h"
#include "ui/controls/ReportingControl.h"

/// An input field that reports its text. It never looks for a module itself.
class UIInputField : public Engine::InputField, public ReportingControl {
public:
    static void Describe(Engine::Type<UIInputField>& type);

    void OnSubmit() override;
    /// The first click of the run, on whichever field, starts the editing twice.
    void OnPointerClick(Engine::PointerEventData& event) override;

    void OnStart() override;

    bool enableValueChangeEvent = false; ///< Read at the start only.
    static inline bool isFirst = true;

private:
    void ReportChange(const std::string&) { Report(UIEVENT::UIINPUT_VALUECHANGED, GetText()); }
};
