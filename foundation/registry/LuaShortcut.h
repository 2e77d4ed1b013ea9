#pragma once

/// Transform methods for scripts that take and give plain numbers, so that moving an object makes no vector. All of
/// them tolerate an absent transform: writes do nothing, and reads give zeros, a scale of 1 or nil.
namespace LuaShortcut {

/// Adds them to the transform's description. Only the first call acts.
void Install();

} // namespace LuaShortcut
