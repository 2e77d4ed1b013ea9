/*
 * Gives tests the app's Lua bridge, with scripts written as files into the package folder.
 * StartLua writes the "init" script before it initialises the manager that is to run it, and Lua
 * does this with an empty script when there is no manager yet, so a test that needs its own must
 * call StartLua first.
 */
#include "tests/support/ScriptedTest.h"

#include "engine/scene/Scenes.h"

namespace Testing {

ScriptedTest::ScriptedTest()
{
    AppConst::Prepare();
}

LuaManager& ScriptedTest::StartLua(std::string_view init)
{
    // On the script's first line, so that errors name the lines as the test wrote them.
    WriteScript("init", "function g_lua_init() end function g_lua_destroy() end " + std::string(init));
    const Ref<LuaManager> manager = Make<LuaManager>("LuaManager");
    Engine::Scenes::KeepAcrossLoads(manager->Owner());
    manager->Init();
    return *manager;
}

void ScriptedTest::WriteScript(const std::string& name, std::string_view code) const
{
    WriteFile("package/lua/" + name + ".lua", code);
}

Engine::LuaState& ScriptedTest::Lua()
{
    if (!LuaManager::instance)
        StartLua();
    return *LuaManager::instance->lua();
}

std::string ScriptedTest::LuaErrorOf(std::string_view code)
{
    try {
        RunLua(code);
        return "";
    } catch (const Engine::LuaError& error) {
        return error.what();
    }
}

} // namespace Testing
