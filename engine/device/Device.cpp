#include "engine/device/Device.h"

#include "engine/core/Files.h"
#include "engine/core/Reset.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"

#include <set>
#include <sstream>

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace Engine {
namespace {

std::optional<Device> current;
const ResetHook reset([] { current.reset(); });

std::string ProcessLocale()
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(variable); value && *value)
            if (const std::string locale = Strings::Split(value, '.')[0]; locale != "C" && locale != "POSIX")
                return locale;
    return "en_US";
}

Device Probe()
{
    utsname system{};
    uname(&system);
    // The machine's id is not ours to hand out; a digest of it is as stable.
    const std::string id = Files::ReadText("/etc/machine-id").value_or("") + system.nodename;

    Device device;
    device.operatingSystem = std::string(system.sysname) + " " + system.release;
    device.model = system.machine;
    device.uniqueId = Strings::Format("{0:x8}{1:x8}", Strings::NameHash(id), Strings::NameHash(device.model + id));
    device.locale = ProcessLocale();
    device.graphicsName = "OpenGL ES 3.0";
    device.memoryMegabytes = static_cast<int>(sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE) >> 20);
    device.processorCount = static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
    return device;
}

constexpr float ReachabilityInterval = 1; ///< Real seconds between readings.

// The kernel's route flags.
constexpr unsigned long RouteUp = 0x1;
constexpr unsigned long RouteRejects = 0x200;

/// `prefix`: the mask or the prefix length, which a default route has as 0.
bool IsUsableDefault(const std::string& prefix, const std::string& flags, const std::string& interface)
{
    const unsigned long bits = std::strtoul(flags.c_str(), nullptr, 16);
    return std::strtoul(prefix.c_str(), nullptr, 16) == 0 && (bits & RouteUp) && !(bits & RouteRejects) &&
           interface != "lo";
}

/// The interfaces that carry a default route, by the kernel's IPv4 and IPv6 tables (hexadecimal fields).
std::set<std::string> DefaultRouteInterfaces()
{
    std::set<std::string> interfaces;
    // Iface Destination Gateway Flags RefCnt Use Metric Mask ..., after a header line.
    std::istringstream ipv4(Files::ReadText("/proc/net/route").value_or(""));
    std::string line;
    std::getline(ipv4, line);
    while (std::getline(ipv4, line)) {
        std::istringstream fields(line);
        std::string interface, destination, gateway, flags, count, use, metric, mask;
        if (fields >> interface >> destination >> gateway >> flags >> count >> use >> metric >> mask &&
            std::strtoul(destination.c_str(), nullptr, 16) == 0 && IsUsableDefault(mask, flags, interface))
            interfaces.insert(interface);
    }
    // Destination, its prefix length, source, its prefix length, next hop, metric, count, use, flags, interface.
    std::istringstream ipv6(Files::ReadText("/proc/net/ipv6_route").value_or(""));
    while (std::getline(ipv6, line)) {
        std::istringstream fields(line);
        std::string destination, length, source, sourceLength, next, metric, count, use, flags, interface;
        if (fields >> destination >> length >> source >> sourceLength >> next >> metric >> count >> use >> flags >>
                interface &&
            IsUsableDefault(length, flags, interface))
            interfaces.insert(interface);
    }
    return interfaces;
}

Reachability ReadReachability()
{
    const std::set<std::string> routed = DefaultRouteInterfaces();
    ifaddrs* first = nullptr;
    if (routed.empty() || getifaddrs(&first) != 0)
        return Reachability::None;
    // Running: it has a carrier too. A desktop tells no mobile network apart, so Carrier is never read.
    constexpr unsigned wanted = IFF_UP | IFF_RUNNING;
    bool reachable = false;
    for (const ifaddrs* each = first; each && !reachable; each = each->ifa_next)
        reachable = each->ifa_addr && (each->ifa_addr->sa_family == AF_INET || each->ifa_addr->sa_family == AF_INET6) &&
                    (each->ifa_flags & (wanted | IFF_LOOPBACK)) == wanted && routed.contains(each->ifa_name);
    freeifaddrs(first);
    return reachable ? Reachability::LocalNetwork : Reachability::None;
}

} // namespace

Device& Device::Current()
{
    return current ? *current : current.emplace(Probe());
}

Reachability Device::NetworkReachability()
{
    if (reachability)
        return *reachability;
    const float now = Time::Real();
    if (!_read || now - _readAt >= ReachabilityInterval || now < _readAt) {
        _read = ReadReachability();
        _readAt = now;
    }
    return *_read;
}

} // namespace Engine
