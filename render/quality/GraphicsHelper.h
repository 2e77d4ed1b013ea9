#pragma once

#include "engine/Engine.h"

/// Graphics switches for the scripts. Only its static members are used.
class GraphicsHelper : public Engine::Component {
public:
    static void Describe(Engine::Type<GraphicsHelper>& type);

    static bool IsRunningInEditorOrStandalone();
    /// Throws when the processor information cannot be read.
    static std::string GetProcessorName();
    static std::string GetGraphicProcessorName();

    static void EnableShadow();
    static void DisableShadow();
    static void EnableFakeShadow();
    static void DisableFakeShadow();
    static void LowerTexture();
    static void FullTexture();

    static void SaveOriginalResolution();
    /// With `force` the limit applies at once and also becomes the size that RecoverResolution returns to.
    static void LimitResolution(int width, bool force);
    static void EnableLimitResolution();
    static void RecoverResolution();

    static inline int originalWidth = 0;
    static inline int limitWidth = 0;
    static inline int originalHeight = 0;
    static inline int limitHeight = 0;
};
