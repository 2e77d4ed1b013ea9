#pragma once

namespace Engine {

/// Declare one at namespace scope beside process-wide state. The function runs when the engine shuts down, after
/// every scene object is gone, and puts that state back as it was at start-up. Tests rely on it.
struct ResetHook {
    explicit ResetHook(void (*reset)());
    static void RunAll();
};

} // namespace Engine
