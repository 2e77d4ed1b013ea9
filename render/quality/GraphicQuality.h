#pragma once

#include "engine/Engine.h"

/// The player's graphics choice: one of five levels, applied to AppConst, the frame rate, the resolution and the UI
/// camera, and kept in "userGraphic.txt". The scripts drive it.
class GraphicQuality {
public:
    /// The bloom works at the screen's size divided by two to this power.
    enum class Resolution { High = 1, Normal = 2, Low = 3 };

    static void Describe(Engine::Type<GraphicQuality>& type);

    /// Applies the saved level, or this device's when none is saved or the saved one is damaged.
    static void Init();
    /// Throws, and changes nothing, before Init and for anything but the decimal text of 0 to 4. Saves nothing.
    static void SetQuality(const std::string& level);
    /// Nothing before Init.
    static void WriteGraphic();
    static int GetPhoneGraphicLevel();

    static Engine::Vector2Int GraphicResolution();
    static void SetGraphicResolution(Engine::Vector2Int size);
    /// Grows the design size on one side to the screen's aspect, and requests that resolution.
    static void SetDesignContentScale(Engine::Vector2Int size);
    static bool GraphicHDR();
    /// Also switches the UI camera, when there is a screen manager.
    static void SetGraphicHDR(bool hdr);

    static inline bool _isSetResolution = false;
};
