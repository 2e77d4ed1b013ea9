#pragma once

#include "engine/ui/graphics/Image.h"

/// Shows a fraction on an image. Events bound in templates call it.
class UIProgress : public Engine::Component {
public:
    enum class ProgressMode { Scale, Fill, ExpandHorizon, Expandvertical };

    static void Describe(Engine::Type<UIProgress>& type);

    /// Clamped to 0..1; NaN is 0.
    void SetValue(float value);

    Ref<Engine::Image> progress;
    ProgressMode mode = ProgressMode::Scale;

private:
    Vector2 _OriginValue; ///< The bar's full size, as the first call found it.
};
