#pragma once

#include "engine/script/LuaState.h"

/// The one list of the classes and callback types that scripts can see, and of the names they see them under.
namespace LuaBinder {

void Bind(Engine::LuaState& L);
/// The listed classes that no source has registered, and that Bind therefore leaves out. A whole build has none.
std::vector<std::string> MissingTypes();

} // namespace LuaBinder
