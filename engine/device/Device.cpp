#include "engine/device/Device.h"

#include "engine/core/Files.h"
#include "engine/core/Reset.h"
#include "engine/core/Strings.h"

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

} // namespace

Device& Device::Current()
{
    return current ? *current : current.emplace(Probe());
}

} // namespace Engine
