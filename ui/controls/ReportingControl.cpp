/*
 * Sends a control's events to its module, tagged with controlID, and plays its sounds under the
 * module's resource name.
 */
#include "ui/controls/ReportingControl.h"

#include "content/audio/AudioManager.h"
#include "content/resources/ResModuleUtility.h"

void ReportingControl::Report(int eventID, const Engine::Any& value) const
{
    if (uiMod)
        uiMod->OnEvent(eventID, controlID, value);
}

void ReportingControl::FindModule(const Engine::Component& control)
{
    if (!uiMod)
        uiMod = control.GetComponentInParent<UIMod>();
}

void ReportingControl::PlaySound(const std::string& soundPath) const
{
    // IsNull lets a destroyed module through, where the bool test in Report would not.
    if (!soundPath.empty() && AudioManager::instance && !uiMod.IsNull() && !uiMod->resUtility.IsNull())
        AudioManager::instance->PlaySound(soundPath, uiMod->resUtility->moduleName, false);
}
