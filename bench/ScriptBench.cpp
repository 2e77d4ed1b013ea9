/*
 * Measures what the engine's script binding adds to plain Lua. Pair compiles the same code into a
 * bound state and a bare one, and Ratio divides the time of calling the first by that of the
 * second.
 */
#include "bench/Bench.h"
#include "engine/Engine.h"
#include "engine/script/LuaState.h"

#include <lua.hpp>

namespace {

struct Sample : Engine::Object {
    static void Describe(Engine::Type<Sample>& type) { type.Field("hitPoint", &Sample::hitPoint); }

    float hitPoint = 3;
};
ENGINE_TYPE(Sample);

constexpr int Repeats = 100000;

/// The same function in a state with the binding and in a bare one, whose userdata answer every key with a number.
class Pair {
public:
    explicit Pair(const char* code)
    {
        _state->RegisterClass("Sample", Engine::TypeOf<Sample>());
        // The code is a chunk that returns a function, so it is run once here to get that
        // function.
        function = _state->Compile(code, "bench").Call<Engine::LuaFunction>();

        luaL_openlibs(L);
        luaL_loadstring(L, code);
        lua_call(L, 0, 1);
        // luaL_ref pops the value and keeps it in the registry. Slot 0 is the function, slots 1
        // and 2 its two arguments.
        _slots[0] = luaL_ref(L, LUA_REGISTRYINDEX);
        for (const int index : {1, 2}) {
            *static_cast<float*>(lua_newuserdata(L, sizeof(float))) = 3;
            lua_newtable(L);
            lua_pushcfunction(L, BareIndex);
            lua_setfield(L, -2, "__index");
            lua_setmetatable(L, -2);
            _slots[index] = luaL_ref(L, LUA_REGISTRYINDEX);
        }
    }
    ~Pair()
    {
        lua_close(L);
        _state->Close();
    }

    void CallBare() const
    {
        // Slot order puts the function below its arguments, as lua_pcall requires.
        for (const int slot : _slots)
            lua_rawgeti(L, LUA_REGISTRYINDEX, slot);
        lua_pcall(L, 2, 0, 0);
    }

    Engine::LuaFunction function;
    const Ref<Sample> a = New<Sample>(), b = New<Sample>();

private:
    static int BareIndex(lua_State* L)
    {
        // Argument 1 is the userdata; the key, argument 2, is not looked at.
        lua_pushnumber(L, *static_cast<float*>(lua_touserdata(L, 1)));
        return 1;
    }

    const Ref<Engine::LuaState> _state = New<Engine::LuaState>();
    lua_State* const L = luaL_newstate();
    int _slots[3] = {};
};

double Ratio(const char* code, int calls)
{
    const Pair pair(code);
    const double bound = Bench::SecondsPerCall(10, [&] {
        for (int call = 0; call < calls; ++call)
            pair.function.Call(pair.a, pair.b);
    });
    return bound / Bench::SecondsPerCall(10, [&] {
               for (int call = 0; call < calls; ++call)
                   pair.CallBare();
           });
}

const Bench::Figure call("script-call", [] { return Ratio("return function(a, b) end", Repeats); });
const Bench::Figure field("script-field", [] {
    // The loop runs inside the script and the function is called once, so the cost of the call
    // hardly shows beside 100,000 field reads.
    return Ratio("return function(a) local sum = 0 for i = 1, 100000 do sum = sum + a.hitPoint end end", 1);
});

} // namespace
