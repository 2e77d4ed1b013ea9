#pragma once

#include "battle/core/control/KexLuaEvent.h"
#include "engine/Engine.h"
#include "engine/script/LuaValue.h"

namespace LuaWrapper {
class LuaStateImpl;
}

namespace Kestrix {

class UnitAI;

/// A battle's gateway to the scripts. It fetches its five hooks once, when it is made; while another bridge is
/// registered it stays unloaded, and then every call answers false or does nothing. A hook's failure is thrown.
class KexLua : public Engine::Object {
public:
    KexLua();

    /// Unset when the function is missing, or there is no Lua state.
    static Engine::LuaFunction GetLuaFunction(std::string_view funName);
    Ref<Engine::LuaState> GetLuaState() const;

    bool UnitAI_Init(UnitAI& ai);
    /// Reports a completed task.
    bool UnitAI_Tick(int taskId, bool ok);
    bool UnitAI_Event(UnitAI& ai, int eventType, const std::string& eventName);
    bool UnitAI_Destroy(UnitAI& ai);

    template <class... Arguments>
    void OnKexEvent(KexLuaEvent eventId, Arguments&&... arguments)
    {
        CallHook<void>(_lOnKexEvent, static_cast<int>(eventId), std::forward<Arguments>(arguments)...);
    }

    void Tick();
    void Dispose();

private:
    /// Takes a copy of the hook, which may dispose the bridge while it runs.
    template <class Result, class... Arguments>
    Result CallHook(Engine::LuaFunction hook, Arguments&&... arguments) const
    {
        return _loaded ? hook.Call<Result>(std::forward<Arguments>(arguments)...) : Result();
    }

    static inline Ref<KexLua> instance;
    static const Engine::ResetHook reset;

    Ref<LuaWrapper::LuaStateImpl> _luaImpl; ///< Only in a scene started without the app's Lua manager.
    bool _loaded = false;
    Engine::LuaFunction _lUnitAIInit;
    Engine::LuaFunction _lAITaskComplete;
    Engine::LuaFunction _lUnitAIEvent;
    Engine::LuaFunction _lUnitAIDestroy;
    Engine::LuaFunction _lOnKexEvent;
};

} // namespace Kestrix
