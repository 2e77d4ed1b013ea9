#pragma once

#include "engine/core/math/Geometry.h"

namespace Engine {

/// The picture that the app draws, in pixels: 720 x 1280 unless a window or a test says otherwise.
class Screen {
public:
    static void Describe(Type<Screen>& type);

    static int Width();
    static int Height();
    static Vector2 Size() { return {static_cast<float>(Width()), static_cast<float>(Height())}; }
    /// The part that no notch covers.
    static Rect SafeArea();
    /// Draws at this size from the next frame on, stretched over the display. Sizes that are not positive are ignored.
    static void RequestResolution(int width, int height);

    /// The display's own size.
    static Vector2Int DisplaySize();
    /// For the window and for tests. Acts at once, and forgets a requested resolution and the safe area.
    static void SetDisplaySize(int width, int height);
    /// In display pixels.
    static void SetSafeArea(Rect area);

    static inline bool neverSleep = false;
};

} // namespace Engine
