/*
 * Moves the calling thread into a new network namespace and keeps a descriptor of the old one,
 * through which Leave returns. Namespaces belong to threads, so the object must be destroyed on
 * the thread that made it. A refused namespace is only recorded, while a loopback that stays down
 * throws.
 */
#include "tests/support/IsolatedNetwork.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Testing {
namespace {

/// A new namespace's loopback starts down.
bool BringUpLoopback()
{
    const int probe = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (probe < 0)
        return false;
    ifreq request{};
    std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
    // The flags are read first so that adding IFF_UP keeps the others.
    bool up = ioctl(probe, SIOCGIFFLAGS, &request) == 0;
    request.ifr_flags = static_cast<short>(request.ifr_flags | IFF_UP);
    up = up && ioctl(probe, SIOCSIFFLAGS, &request) == 0;
    close(probe);
    return up;
}

} // namespace

IsolatedNetwork::IsolatedNetwork()
{
    const int previous = open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
    if (previous < 0 || unshare(CLONE_NEWNET) != 0) {
        // Saved at once, because later calls may overwrite errno.
        const int error = errno;
        _refusal = error == EPERM
                       ? "A network namespace of its own takes root"
                       : std::string("The kernel offers no network namespace of its own: ") + std::strerror(error);
        if (previous >= 0)
            close(previous);
        return;
    }
    _previous = previous;
    if (!BringUpLoopback()) {
        const int error = errno;
        // A constructor that throws gets no destructor call, so the way back has to be taken here.
        Leave();
        throw std::system_error(error, std::generic_category(), "Cannot bring up the isolated network's loopback");
    }
}

IsolatedNetwork::~IsolatedNetwork()
{
    Leave();
}

void IsolatedNetwork::Leave()
{
    if (_previous < 0)
        return;
    setns(_previous, CLONE_NEWNET);
    close(_previous);
    _previous = -1;
}

} // namespace Testing
