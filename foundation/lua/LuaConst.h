#pragma once

#include "engine/device/Application.h"

/// The settings of the Lua bridge.
struct LuaConst {
    /// Where scripts lie during development: beside the app package.
    static std::string luaDir() { return Engine::Application::packagePath + "/../Lua"; }
    /// Where the app package has its scripts when they are not encrypted.
    static std::string packagedLuaDir() { return Engine::Application::packagePath + "/lua"; }

    /// Names chunks after their files' whole paths, by which a debugger finds them.
    static inline bool openLuaDebugger = false;
};
