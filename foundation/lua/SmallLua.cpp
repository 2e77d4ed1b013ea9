/*
 * Init disposes of any earlier state, then binds the types and sets the script folder before
 * starting the new one.
 */
#include "foundation/lua/SmallLua.h"

#include "foundation/lua/LuaConst.h"
#include "foundation/registry/LuaBinder.h"

SmallLua::~SmallLua()
{
    if (_lua)
        _lua->Close();
}

void SmallLua::Init()
{
    Destroy();
    _lua = LuaBridge::NewState();
    LuaBinder::Bind(*_lua);
    LuaBridge::SearchIn(LuaConst::luaDir());
    _lua->Start();
}

void SmallLua::Destroy()
{
    if (_lua)
        LuaBridge::Dispose(*_lua);
}
