#pragma once

#include <string>

namespace Engine {

enum class Reachability { None = 0, Carrier = 1, LocalNetwork = 2 };

/// Facts about the machine, read at first use. A test may overwrite them.
struct Device {
    static Device& Current();

    std::string operatingSystem;
    std::string model;
    std::string uniqueId;
    std::string locale; ///< Such as "en_US".
    std::string graphicsName;
    std::string cpuInfoPath = "/proc/cpuinfo";
    int memoryMegabytes = 0;
    int processorCount = 1;
    Reachability reachability = Reachability::LocalNetwork;
    bool supportsInstancing = true;
    bool supportsImageEffects = true;
    bool supportsRgb565 = true;
};

} // namespace Engine
