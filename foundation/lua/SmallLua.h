#pragma once

#include "foundation/lua/LuaBridge.h"

/// A bare state over the development script folder: the script-visible types, but no native modules, waits or beats.
class SmallLua : public Engine::Object {
public:
    ~SmallLua() override;

    void Init();
    void Destroy();
    const Ref<Engine::LuaState>& lua() const { return _lua; }

    void DoFile(const std::string& filename) { _lua->DoFile(filename); }
    void DoString(std::string_view str) { _lua->DoString(str); }
    void LuaGC() { _lua->CollectGarbage(); }

    Engine::LuaFunction GetFunction(std::string_view func, bool beLogMiss = true) const
    {
        return LuaBridge::Find(_lua, func, beLogMiss);
    }
    /// A missing function is logged and throws.
    template <class Result = void, class... Arguments>
    Result Call(std::string_view func, Arguments&&... arguments) const
    {
        return LuaBridge::Require(_lua, func).Call<Result>(std::forward<Arguments>(arguments)...);
    }

private:
    Ref<Engine::LuaState> _lua;
};
