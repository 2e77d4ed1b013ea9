#pragma once

#include <optional>
#include <string>

namespace Engine {

enum class Reachability { None = 0, Carrier = 1, LocalNetwork = 2 };

/// Facts about the machine, read at first use. A test may overwrite them.
struct Device {
    static Device& Current();

    /// `reachability` when a test has set it. Otherwise read from the machine, at most once a second of real time, so
    /// that asking every frame costs nothing: a non-loopback interface that is up, has an address and carries a default
    /// route is the local network; without one the network is not reachable.
    Reachability NetworkReachability();

    std::string operatingSystem;
    std::string model;
    std::string uniqueId;
    std::string locale; ///< Such as "en_US".
    std::string graphicsName;
    std::string cpuInfoPath = "/proc/cpuinfo";
    int memoryMegabytes = 0;
    int processorCount = 1;
    std::optional<Reachability> reachability; ///< Overrides what the machine says.
    bool supportsInstancing = true;
    bool supportsImageEffects = true;
    bool supportsRgb565 = true;

private:
    std::optional<Reachability> _read;
    float _readAt = 0; ///< `Time::Real()` of the last reading.
};

} // namespace Engine
