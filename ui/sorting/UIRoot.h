#pragma once

#include "engine/scene/Component.h"

/// Makes the canvas scaler on its object expand on screens that are wider than the design's 9:16.
class UIRoot : public Engine::Component {
public:
    /// The name of the scene object under which all screens lie.
    static constexpr const char* ObjectName = "UIRoot";

private:
    void OnCreate() override;
};
