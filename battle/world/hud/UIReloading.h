#pragma once

#include "battle/world/hud/UI.h"

namespace Kestrix_UI {

/// Shows how far the player's reload has come.
class UIReloading : public Engine::Component {
public:
    static void Describe(Engine::Type<UIReloading>& type);

    Ref<Engine::SceneObject> reloadingCursorObj;
    Ref<Engine::Image> imgReloading;

private:
    void OnCreate() override { UI::SetShown(reloadingCursorObj, false); }
    void OnFrame() override;

    bool reloading = false;
};

} // namespace Kestrix_UI
