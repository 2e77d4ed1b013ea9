/*
 * Builds a separate Lua state and boots it. Init closes any earlier state, binds the types, adds
 * search paths, then runs "init" and three start-up chunks in order; the first that throws ends
 * the run, and the state stays in place until Dispose or the next Init.
 */
#include "foundation/lua/LuaStateImpl.h"

#include "engine/core/Log.h"
#include "foundation/lua/LuaConst.h"
#include "foundation/lua/LuaFileUtils.h"
#include "foundation/registry/LuaBinder.h"

namespace LuaWrapper {
namespace {

void AddSearchPaths()
{
    if (Engine::Application::platform == Engine::Platform::Editor)
        LuaFileUtils::Instance().AddSearchPath(LuaBridge::BindingFolderIn(LuaConst::luaDir()));
    else if (Engine::Application::platform != Engine::Platform::Android)
        LuaBridge::SearchIn(LuaConst::packagedLuaDir());
}

} // namespace

LuaStateImpl::~LuaStateImpl()
{
    Dispose();
}

bool LuaStateImpl::Init()
{
    Dispose();
    _lua = LuaBridge::NewState();
    OpenLibs();
    LuaBinder::Bind(*_lua);
    AddSearchPaths();
    // Only start-up and the scripts are covered: an exception from NewState, OpenLibs or Bind
    // still reaches the caller.
    try {
        _lua->Start();
        _lua->DoFile("init");
        for (const char* chunk : {"g_lua_init()", "g_lua_start()", "g_app_init()"})
            _lua->DoString(chunk);
        return true;
    } catch (const std::exception& error) {
        Engine::Log::Warning(Engine::Strings::Format("Lua Init Failed: {0}", error.what()));
        return false;
    }
}

void LuaStateImpl::OpenLibs()
{
    _lua->OpenNativeModules();
}

Engine::LuaFunction LuaStateImpl::GetGlobalLuaFunction(std::string_view name) const
{
    return LuaBridge::Find(_lua, name, true);
}

void LuaStateImpl::Dispose()
{
    if (_lua)
        _lua->Close();
    // Dropping the reference makes a second Dispose do nothing, as when the destructor follows an
    // explicit call.
    _lua = nullptr;
}

} // namespace LuaWrapper
