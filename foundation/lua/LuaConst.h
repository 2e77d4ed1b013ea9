#pragma once

#include "engine/device/Application.h"

/// The settings of the Lua bridge.
struct LuaConst {
    /// Where scripts lie during development: beside the app package.
    static std::string luaDir() { return Engine::Application::packagePath + "/../Lua"; }

    /// Names chunks after their files' whole paths, by which a debugger finds them.
    static inline bool openLuaDebugger = false;
};
