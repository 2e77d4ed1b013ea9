/*
 * Keeps an overlay above its unit on the screen. Start looks up the cameras and the parent
 * rectangle, and each late frame either repositions the overlay or, when the unit is gone,
 * deactivates it.
 */
#include "battle/world/overlays/UIUnitOverlay.h"

#include "battle/core/units/Unit.h"
#include "battle/world/hud/UIHUD.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/ui/RectTransform.h"

namespace Kestrix_UI {

ENGINE_TYPE(UIUnitOverlay, Engine::Component);

void UIUnitOverlay::Describe(Engine::Type<UIUnitOverlay>& type)
{
    type.Field("unit", &UIUnitOverlay::unit)
        .Field("uiBody", &UIUnitOverlay::uiBody)
        .Field("screenOffset", &UIUnitOverlay::screenOffset)
        .Holds(&UIUnitOverlay::UICam, &UIUnitOverlay::mainCam, &UIUnitOverlay::parentTransform);
}

void UIUnitOverlay::OnStart()
{
    UICam = UIHUD::FindCamera();
    mainCam = Engine::Camera::Main();
    // Read once, so an overlay moved to another parent later would still be placed by the old
    // rectangle.
    parentTransform = Engine::Cast<Engine::RectTransform>(GetTransform().Parent());
}

void UIUnitOverlay::OnLateFrame()
{
    // This test lets OverlayUpdate and its overrides use the unit without checking it.
    if (unit)
        OverlayUpdate();
    else
        Owner().SetActive(false);
}

void UIUnitOverlay::OverlayUpdate()
{
    if (!mainCam || !parentTransform)
        return;
    Vector3 top = unit->GetTransform().Position();
    // Only the height comes from the collider. A unit without one is followed at its own position.
    if (const Ref<Engine::Collider>& unitCollider = unit->GetCollider())
        top.y = unitCollider->WorldBounds().Max().y;
    // The offset is added in pixels after the projection, so the gap does not change with the
    // unit's distance.
    const Vector2 onScreen = mainCam->WorldToScreenPoint(top).XY() + screenOffset;
    GetTransform().SetLocalPosition(Vector3::From(UI::ScreenToLocal(*parentTransform, onScreen, UICam)));
}

} // namespace Kestrix_UI
