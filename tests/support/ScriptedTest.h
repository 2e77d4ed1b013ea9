#pragma once

#include "foundation/config/AppConst.h"
#include "foundation/lua/LuaManager.h"
#include "tests/support/EngineTest.h"

namespace Testing {

/// An engine with the app's own Lua bridge: the real registry, and plain scripts in the package's "lua" folder.
/// AppConst has its paths and otherwise its initial values.
class ScriptedTest : public EngineTest {
public:
    ScriptedTest();

    /// Adds a LuaManager on an object that survives scene loads, and initialises it with this as its "init" script.
    /// `g_lua_init` and `g_lua_destroy` are empty unless the script defines them.
    LuaManager& StartLua(std::string_view init = "");
    /// A script that `require(name)` finds. The name is lower case, with slashes and without its ending.
    void WriteScript(const std::string& name, std::string_view code) const;

    // These use the manager's state, and start it with an empty script if need be. Errors throw Engine::LuaError.

    Engine::LuaState& Lua();
    void RunLua(std::string_view code) { Lua().DoString(code); }
    /// The value of one expression: `Eval<int>("#events")`.
    template <class Result>
    Result Eval(std::string_view expression)
    {
        return Lua().Evaluate<Result>("return " + std::string(expression));
    }
    void SetGlobal(const std::string& name, const Engine::Any& value) { Lua().Globals().Set(name, value); }
    /// The text of the error that the code raises; empty when it raises none.
    std::string LuaErrorOf(std::string_view code);
};

} // namespace Testing
