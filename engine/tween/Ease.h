#pragma once

namespace Engine {

/// The numbers are part of the scripts' contract.
enum class Ease {
    Unset, ///< As OutQuad, and so is every unknown number.
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash, ///< The four flashes go there, back, and there again.
    InFlash,
    OutFlash,
    InOutFlash,
};

/// The progress at `time`: exactly 0 up to time 0 and exactly 1 from time 1. Some eases overshoot in between.
float EaseProgress(Ease ease, float time);

} // namespace Engine
