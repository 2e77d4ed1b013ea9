#pragma once

#include "battle/world/hud/UI.h"

namespace Engine {
class Text;
}

namespace Kestrix_UI {

/// A mouse cursor that widens with the weapon's recoil and shows reload progress.
class UICursor : public Engine::Component {
public:
    static void Describe(Engine::Type<UICursor>& type);

    Ref<Engine::RectTransform> cursorT;
    Ref<Engine::Text> lbAmmo; ///< Not driven.
    Ref<Engine::SceneObject> defaultCursorObj;
    Ref<Engine::SceneObject> reloadingCursorObj;
    Ref<Engine::Image> imgReloading;

private:
    void OnCreate() override;
    void OnFrame() override;

    Ref<Engine::RectTransform> rectDefaultCursor;
    Vector2 cursorDefaultSize;
    bool reloading = false;
};

} // namespace Kestrix_UI
