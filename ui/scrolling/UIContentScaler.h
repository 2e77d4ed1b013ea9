#pragma once

#include "engine/ui/RectTransform.h"

class UIMod;
class UIScrollView;

/// Zooms and moves a rectangle as the scripts ask.
class UIContentScaler : public Engine::Component {
public:
    static void Describe(Engine::Type<UIContentScaler>& type);

    void Zoom(float scaleDelta);
    void Move(Vector2 moveDelta);

    void OnStart() override;

    Ref<Engine::RectTransform> content;
    Vector2 scaleRange{0.4f, 1}; ///< The smallest and the largest scale.

    // For the scripts.
    Ref<UIMod> uiMod;
    Ref<Engine::RectTransform> viewPort;
    Ref<UIScrollView> scrollView;
    float scaleSpeed = 2;

private:
    float scale = 0;
};
