/*
 * Gathers functions as static objects are constructed, and runs them in the order they registered.
 */
#include "engine/core/Reset.h"

#include "engine/core/Log.h"

namespace Engine {
namespace {

std::vector<void (*)()>& Hooks()
{
    // Made on first use, because hooks in other files may register before this file's own statics
    // exist.
    static std::vector<void (*)()> hooks;
    return hooks;
}

} // namespace

ResetHook::ResetHook(void (*reset)())
{
    Hooks().push_back(reset);
}

void ResetHook::RunAll()
{
    for (const auto hook : Hooks())
        Guarded(hook);
}

} // namespace Engine
