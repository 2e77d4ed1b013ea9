/*
 * Shows a reload display while the player's weapon reloads and fills its image with the progress.
 * It starts hidden, which matches the initial state of the flag.
 */
#include "battle/world/hud/UIReloading.h"

#include "battle/core/control/GameControl.h"
#include "battle/core/player/UnitPlayer.h"
#include "engine/ui/graphics/Image.h"

namespace Kestrix_UI {

ENGINE_TYPE(UIReloading, Engine::Component);

void UIReloading::Describe(Engine::Type<UIReloading>& type)
{
    type.Field("reloadingCursorObj", &UIReloading::reloadingCursorObj)
        .Field("imgReloading", &UIReloading::imgReloading);
}

void UIReloading::OnFrame()
{
    const Ref<Kestrix::UnitPlayer> player = Kestrix::GameControl::GetPlayer();
    if (!player)
        return;
    // Compares the old state with the new, so the object is switched only when a reload starts or
    // ends.
    if (std::exchange(reloading, player->Reloading()) != player->Reloading())
        UI::SetShown(reloadingCursorObj, reloading);
    if (reloading)
        UI::SetFill(imgReloading, player->GetCurrentReload(), player->GetReloadDuration());
}

} // namespace Kestrix_UI
