/*
 * Connects a battle to Lua, through the app's Lua manager if there is one and otherwise through a
 * state of its own. The constructor registers the bridge and fetches the hooks; the UnitAI calls
 * go through them until Dispose drops them.
 */
#include "battle/core/control/KexLua.h"

#include "battle/core/ai/UnitAI.h"
#include "foundation/lua/LuaManager.h"
#include "foundation/lua/LuaStateImpl.h"

namespace Kestrix {

ENGINE_TYPE(KexLua);

const Engine::ResetHook KexLua::reset([] { instance = nullptr; });

KexLua::KexLua()
{
    if (instance)
        return;
    if (!LuaManager::instance) {
        _luaImpl = New<LuaWrapper::LuaStateImpl>();
        // On failure the bridge stays unregistered and unloaded.
        if (!_luaImpl->Init())
            return;
    }
    // Must come before the fetches, because GetLuaFunction finds a private Lua state through the
    // registered instance.
    instance = this;
    _lUnitAIInit = GetLuaFunction("g_ai_instance_init");
    _lUnitAIEvent = GetLuaFunction("g_ai_instance_event");
    _lAITaskComplete = GetLuaFunction("g_ai_task_complete");
    _lUnitAIDestroy = GetLuaFunction("g_ai_instance_destroy");
    _lOnKexEvent = GetLuaFunction("g_kex_on_event");
    _loaded = true;
}

Engine::LuaFunction KexLua::GetLuaFunction(std::string_view funName)
{
    if (LuaManager::instance)
        return LuaManager::instance->GetFunction(funName, true);
    return instance && instance->_luaImpl ? instance->_luaImpl->GetGlobalLuaFunction(funName) : Engine::LuaFunction();
}

Ref<Engine::LuaState> KexLua::GetLuaState() const
{
    if (!instance)
        return nullptr;
    if (LuaManager::instance)
        return LuaManager::instance->lua();
    return _luaImpl ? _luaImpl->GetLuaState() : nullptr;
}

bool KexLua::UnitAI_Init(UnitAI& ai)
{
    return CallHook<bool>(_lUnitAIInit, ai);
}

bool KexLua::UnitAI_Tick(int taskId, bool ok)
{
    return CallHook<bool>(_lAITaskComplete, taskId, ok);
}

bool KexLua::UnitAI_Event(UnitAI& ai, int eventType, const std::string& eventName)
{
    return CallHook<bool>(_lUnitAIEvent, ai, eventType, eventName);
}

bool KexLua::UnitAI_Destroy(UnitAI& ai)
{
    return CallHook<bool>(_lUnitAIDestroy, ai);
}

void KexLua::Tick()
{
    // Only a private state is ticked here; the manager's is left alone.
    if (_loaded && _luaImpl)
        _luaImpl->Tick();
}

void KexLua::Dispose()
{
    if (!_loaded)
        return;
    instance = nullptr;
    // The hooks are let go before the state that they belong to is disposed.
    _lUnitAIInit = _lUnitAIEvent = _lAITaskComplete = _lUnitAIDestroy = _lOnKexEvent = {};
    _loaded = false;
    if (_luaImpl)
        _luaImpl->Dispose();
}

} // namespace Kestrix
