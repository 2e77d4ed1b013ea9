#pragma once

#include <string>
#include <thread>

namespace Testing {

/// Ends the process when a step hangs or memory runs away. Then, and on any crash or sanitizer report, it prints the
/// last steps; with KESTRIX_TEST_LOG set, it prints each as it begins. One at a time.
class Watchdog {
public:
    Watchdog();
    ~Watchdog();

    static void BeginStep(std::string description);

private:
    std::jthread _thread;
};

} // namespace Testing
