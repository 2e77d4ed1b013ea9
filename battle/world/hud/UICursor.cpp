/*
 * Keeps a cursor widget at the mouse, sizes it by the player's recoil and swaps it for a reload
 * display while the weapon reloads. The size measured at creation is the base for later widening,
 * and the last seen reload state decides when to swap. Without a player the widgets stay as they
 * were.
 */
#include "battle/world/hud/UICursor.h"

#include "battle/core/control/GameControl.h"
#include "battle/core/player/UnitPlayer.h"
#include "battle/world/hud/UIMainControl.h"
#include "engine/device/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"

namespace Kestrix_UI {

ENGINE_TYPE(UICursor, Engine::Component);

void UICursor::Describe(Engine::Type<UICursor>& type)
{
    type.Field("cursorT", &UICursor::cursorT)
        .Field("lbAmmo", &UICursor::lbAmmo)
        .Field("defaultCursorObj", &UICursor::defaultCursorObj)
        .Field("reloadingCursorObj", &UICursor::reloadingCursorObj)
        .Field("imgReloading", &UICursor::imgReloading)
        .Holds(&UICursor::rectDefaultCursor);
}

void UICursor::OnCreate()
{
    if (defaultCursorObj && (rectDefaultCursor = Engine::RectTransform::Of(*defaultCursorObj)))
        cursorDefaultSize = rectDefaultCursor->SizeDelta();
}

void UICursor::OnFrame()
{
    const Ref<Kestrix::UnitPlayer> player = Kestrix::GameControl::GetPlayer();
    if (!player)
        return;
    if (cursorT)
        cursorT->SetLocalPosition(Vector3::From(Engine::Input::MousePosition() * UIMainControl::GetScaleFactor()));
    // Adds to the stored size, not the present one, so recoil does not pile up: 32 wide with
    // recoil 5 gives 42.
    if (rectDefaultCursor)
        rectDefaultCursor->SetSizeDelta(cursorDefaultSize + Vector2::One * (2 * player->GetRecoil()));

    // The exchange stores the new state and yields the old, so the objects switch only when a
    // reload starts or ends.
    if (std::exchange(reloading, player->Reloading()) != player->Reloading()) {
        UI::SetShown(defaultCursorObj, !reloading);
        UI::SetShown(reloadingCursorObj, reloading);
    }
    if (reloading)
        UI::SetFill(imgReloading, player->GetCurrentReload(), player->GetReloadDuration());
}

} // namespace Kestrix_UI
