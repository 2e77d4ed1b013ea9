/*
 * Runs the app's main Lua state from a scene component. Init builds the state, binds the
 * script-visible types, chooses where scripts are read from, then starts it and runs the entry
 * script. DoFile, DoString and OpenLibs need the state that Init makes, while LuaGC and
 * GetFunction also accept none.
 */
#include "foundation/lua/LuaManager.h"

#include "engine/Engine.h"
#include "foundation/config/AppConst.h"
#include "foundation/lua/LuaConst.h"
#include "foundation/lua/LuaFileUtils.h"
#include "foundation/registry/LuaBinder.h"

ENGINE_TYPE(LuaManager, Engine::Component);

namespace {
const Engine::ResetHook reset([] { LuaManager::instance = nullptr; });
}

void LuaManager::Describe(Engine::Type<LuaManager>& type)
{
    type.Holds(&LuaManager::_lua);
}

void LuaManager::OnCreate()
{
    instance = this;
}

void LuaManager::Init()
{
    if (_lua)
        _lua->Close();
    _lua = LuaBridge::NewState();
    OpenLibs();
    LuaBinder::Bind(*_lua);
    _lua->EnableSequences(*this);
    // The script source must be set before "init" is looked up. A throw from LoadPak leaves a
    // state that was made but never started.
    if (AppConst::encryptLua != 0)
        LuaFileUtils::Instance().LoadPak();
    else
        LuaBridge::SearchIn(LuaConst::packagedLuaDir());
    _lua->Start();
    _lua->AddLooper(Owner());
    DoFile("init");
    DoString("g_lua_init()");
}

void LuaManager::OpenLibs()
{
    _lua->OpenNativeModules();
}

void LuaManager::DoFile(const std::string& filename)
{
    _lua->DoFile(filename);
}

void LuaManager::DoString(std::string_view str)
{
    _lua->DoString(str);
}

void LuaManager::LuaGC()
{
    if (_lua)
        _lua->CollectGarbage();
}

Engine::LuaFunction LuaManager::GetFunction(std::string_view func, bool beLogMiss) const
{
    return LuaBridge::Find(_lua, func, beLogMiss);
}

Engine::LuaFunction LuaManager::FindFunction(std::string_view func)
{
    return instance ? instance->GetFunction(func) : Engine::LuaFunction();
}

void LuaManager::OnDestroy()
{
    if (!_lua)
        return;
    // The script hook needs an open state, so it runs before Dispose. Call throws when scripts
    // define no g_lua_destroy.
    Engine::Guarded([this] { Call("g_lua_destroy"); });
    LuaBridge::Dispose(*_lua);
    Engine::Log::Info("<LuaManager> OnDestroy!");
}
