#pragma once

namespace Engine {

enum class ShadowQuality { None, HardOnly };

struct QualitySettings {
    static QualitySettings& Current();

    ShadowQuality shadows = ShadowQuality::HardOnly;
    float shadowDistance = 50; ///< From the camera.
    int textureMipLimit = 0;   ///< 1 samples every texture that has mip maps at half its size.
};

} // namespace Engine
