#pragma once

#include "foundation/lua/LuaBridge.h"

namespace LuaWrapper {

/// The Lua state of a battle scene that was started directly, without a LuaManager.
class LuaStateImpl : public Engine::Object {
public:
    ~LuaStateImpl() override;

    /// Runs "init" and the start-up hooks; a failure is a warning and gives false. On Android it finds scripts only if
    /// the Lua package is already open.
    bool Init();
    void OpenLibs();
    /// Unset when missing, which is logged.
    Engine::LuaFunction GetGlobalLuaFunction(std::string_view name) const;
    const Ref<Engine::LuaState>& GetLuaState() const { return _lua; }
    void Tick() {}
    /// Closes the state; handles into it test as unset from then on.
    void Dispose();

private:
    Ref<Engine::LuaState> _lua;
};

} // namespace LuaWrapper
