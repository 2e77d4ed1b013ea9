#pragma once

#include "battle/world/hud/UI.h"

namespace Kestrix {
class Unit;
}

namespace Kestrix_UI {

/// Follows a unit's top on the HUD canvas. It deactivates itself, which frees it in its pool, when the unit is gone.
class UIUnitOverlay : public Engine::Component {
public:
    static void Describe(Engine::Type<UIUnitOverlay>& type);

    Ref<Kestrix::Unit> unit;
    Ref<Engine::SceneObject> uiBody;
    Vector2 screenOffset{0, 3.5f}; ///< Screen pixels.

protected:
    virtual void OverlayUpdate();

private:
    void OnStart() override;
    void OnLateFrame() override;

    Ref<Engine::Camera> UICam;
    Ref<Engine::Camera> mainCam;
    Ref<Engine::RectTransform> parentTransform;
};

} // namespace Kestrix_UI
