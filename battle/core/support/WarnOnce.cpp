/*
 * Keeps the texts already logged in a set, which the reset hook empties, so a warning can appear
 * again after a reset.
 */
#include "battle/core/support/WarnOnce.h"

#include "engine/core/Log.h"
#include "engine/core/Reset.h"

#include <set>

namespace Kestrix {

// The transparent comparison lets a string_view be looked up without building a string.
static std::set<std::string, std::less<>> warned;
static const Engine::ResetHook reset([] { warned.clear(); });

void WarnOnce(std::string_view message)
{
    if (warned.contains(message))
        return;
    warned.emplace(message);
    Engine::Log::Warning(message);
}

} // namespace Kestrix
