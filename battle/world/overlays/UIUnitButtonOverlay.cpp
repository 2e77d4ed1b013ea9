/*
 * Passes presses of a button to the overlay's own click listeners while the overlay is enabled.
 */
#include "battle/world/overlays/UIUnitButtonOverlay.h"

#include "engine/ui/controls/Button.h"

namespace Kestrix_UI {

ENGINE_TYPE(UIUnitButtonOverlay, UIUnitOverlay);

void UIUnitButtonOverlay::Describe(Engine::Type<UIUnitButtonOverlay>& type)
{
    type.Field("uiButton", &UIUnitButtonOverlay::uiButton)
        .Method("AddOnClick", &UIUnitButtonOverlay::AddOnClick)
        .Method("RemoveOnClick", &UIUnitButtonOverlay::RemoveOnClick)
        .Holds(&UIUnitButtonOverlay::onClick);
}

void UIUnitButtonOverlay::OnEnable()
{
    // OnDisable has to name the same object and method to undo this. Without a button the overlay
    // still follows its unit but reports no clicks.
    if (uiButton)
        uiButton->onClick.Add({this, &UIUnitButtonOverlay::Press});
}

void UIUnitButtonOverlay::OnDisable()
{
    if (uiButton)
        uiButton->onClick.Remove({this, &UIUnitButtonOverlay::Press});
}

} // namespace Kestrix_UI
