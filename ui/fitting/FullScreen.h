#pragma once

#include "engine/scene/SceneObject.h"

enum class AdaptationMethod { SizeDelta, Scale };

/// At its start, makes its rectangle cover the UI's root canvas.
class FullScreen : public Engine::Component {
public:
    static void Describe(Engine::Type<FullScreen>& type);

private:
    void OnStart() override;
    Vector2 SizeAt(float ratio) const;

    AdaptationMethod _method = AdaptationMethod::SizeDelta;
    bool _keepAspect = true;
    int _showWidth = 1080;
    int _showHeight = 1920;
    int _offsetWidth = 0;
    int _offsetHeight = 0;
    bool _manualSet = false; ///< The canvas is compared with the manual size, not with the shown one.
    int _manualWidth = 1;
    int _manualHeight = 1;
};
