#pragma once

#include "engine/core/types/Type.h"
#include "ui/modules/UIMod.h"

/// What every widget that reports to a module has. Mix it into a component.
class ReportingControl {
public:
    virtual ~ReportingControl() = default;

    Ref<UIMod> uiMod;
    int controlID = 0;

protected:
    template <class Control>
    static void DescribeReporting(Engine::Type<Control>& type)
    {
        type.Field("uiMod", &ReportingControl::uiMod).Field("controlID", &ReportingControl::controlID);
    }

    /// Nothing without a module. The script may destroy the module, and the control with it.
    void Report(int eventID, const Engine::Any& value) const;
    /// Takes the nearest module on the control's object or above, unless one is set.
    void FindModule(const Engine::Component& control);
    /// Through the module's resources, even if the event just reported has destroyed it. An empty key is silent.
    void PlaySound(const std::string& soundPath) const;
};

/// The value of a press event.
namespace PressPhase {
inline constexpr int Down = 0;
inline constexpr int Up = 1;
} // namespace PressPhase
