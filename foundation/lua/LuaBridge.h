#pragma once

#include "engine/script/LuaState.h"

/// The rules that every Lua state of the app shares: where its scripts come from and how a function is found by name.
namespace LuaBridge {

/// A state that reads its scripts through LuaFileUtils.
Ref<Engine::LuaState> NewState();
std::string BindingFolderIn(const std::string& folder);
/// Adds the folder, then the binding's folder in it, to the search paths.
void SearchIn(const std::string& folder);
/// Closes the state, and with it the script reader and the Lua package.
void Dispose(Engine::LuaState& state);

/// By dotted name. Unset when missing, and without a word when the state is absent.
Engine::LuaFunction Find(const Ref<Engine::LuaState>& state, std::string_view name, bool beLogMiss);
/// Logs a miss and throws LuaError.
Engine::LuaFunction Require(const Ref<Engine::LuaState>& state, std::string_view name);

} // namespace LuaBridge
