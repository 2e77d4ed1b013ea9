/*
 * Reports no package while DLCManager has no instance, and resizes a rect only to a non-zero size
 * that differs from its own.
 */
#include "ui/text/LanguageLayout.h"

#include "content/localization/Localization.h"
#include "content/sync/DLCManager.h"

bool LanguageLayout::IsPackageAvailable()
{
    return DLCManager::instance && DLCManager::instance->IsDLCAvailable(Localization::GetLocalizePkgName());
}

void LanguageLayout::ApplySize(const Ref<Engine::RectTransform>& rect, Vector2 size)
{
    if (rect && size != Vector2::Zero && size != rect->SizeDelta())
        rect->SetSizeDelta(size);
}
