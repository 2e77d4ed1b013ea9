#include "engine/core/Reset.h"

#include "engine/core/Log.h"

namespace Engine {
namespace {

std::vector<void (*)()>& Hooks()
{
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
    // Backwards, so that the game lets go before the engine under it.
    for (auto hook = Hooks().rbegin(); hook != Hooks().rend(); ++hook)
        Guarded(*hook);
}

} // namespace Engine
