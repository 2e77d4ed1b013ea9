#pragma once

#include "engine/script/LuaState.h"

/// The one list of the classes and callback types that scripts can see, and of the names they see them under.
namespace LuaBinder {

/// Throws when no source has registered a listed class.
void Bind(Engine::LuaState& L);

} // namespace LuaBinder
