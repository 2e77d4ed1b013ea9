#pragma once

#include "engine/scene/Component.h"
#include "foundation/lua/LuaBridge.h"

/// Owns the main Lua state, and is the door through which the app calls a script function by name. Whatever runs Lua
/// throws Engine::LuaError with the message and traceback; the manager neither logs nor swallows it.
class LuaManager : public Engine::Component {
public:
    static void Describe(Engine::Type<LuaManager>& type);

    /// Makes the state, registers the script-visible types, runs the script "init" and calls `g_lua_init`.
    void Init();
    void OpenLibs();
    /// Absent before Init and once the manager is destroyed.
    const Ref<Engine::LuaState>& lua() const { return _lua; }

    void DoFile(const std::string& filename);
    void DoString(std::string_view str);
    void LuaGC();

    /// By dotted name; unset when missing or while there is no state. A held handle keeps calling the same function
    /// after scripts replace it, and tests as unset once the state has closed.
    Engine::LuaFunction GetFunction(std::string_view func, bool beLogMiss = true) const;
    /// GetFunction on `instance`; unset without a manager.
    static Engine::LuaFunction FindFunction(std::string_view func);
    /// A missing function is logged and throws.
    template <class Result = void, class... Arguments>
    Result Call(std::string_view func, Arguments&&... arguments) const
    {
        return LuaBridge::Require(_lua, func).Call<Result>(std::forward<Arguments>(arguments)...);
    }

    static inline Ref<LuaManager> instance;

private:
    void OnCreate() override;
    void OnDestroy() override;

    Ref<Engine::LuaState> _lua;
};
