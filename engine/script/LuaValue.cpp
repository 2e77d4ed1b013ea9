/*
 * Calls Lua from C++ and keeps Lua values alive for C++. Calls and conversions open an Entry,
 * which notes the stack's height and the nesting depth and restores both when it ends. A call then
 * needs BeginCall, the function, its arguments and Call, in that order, and a script's error comes
 * out as LuaError. A held value is pinned in a registry slot by its LuaReference, and tests as
 * unset once the state is closed.
 */
#include "engine/script/LuaValue.h"

#include "engine/script/Binding.h"

namespace Engine {

using namespace Script;

namespace {

constexpr int DeepestCall = 100;
// The handler and the box table that LuaState's constructor leaves at the bottom of the main
// stack.
constexpr int RestingTop = 2;

Binding& BindingOf(const LuaValue& value)
{
    if (!value)
        throw LuaError("The Lua value is unset, or its state has been closed");
    return value.Reference()->state->GetBinding();
}

void ReadResult(Entry& entry, const ValueType& type, void* value)
{
    try {
        Read(entry.binding, entry.L, -1, type, value);
    } catch (const Mismatch& mismatch) {
        throw LuaError(std::string("A script gave the wrong kind of value: ") + mismatch.what());
    }
}

/// Calls a C function, protected, with the table and the values.
void CallOn(Entry& entry, lua_CFunction function, const LuaTable& table, std::initializer_list<const Any*> values)
{
    entry.BeginCall();
    lua_pushcfunction(entry.L, function);
    Push(entry.binding, entry.L, table);
    for (const Any* value : values)
        Push(entry.binding, entry.L, *value);
    // The extra argument is the table. One result is asked for even from SetField, which returns
    // none; Lua fills in nil.
    entry.Call(static_cast<int>(values.size()) + 1, 1);
}

int GetField(lua_State* L)
{
    lua_gettable(L, 1);
    return 1;
}

int SetField(lua_State* L)
{
    lua_settable(L, 1);
    return 0;
}

} // namespace

Entry::Entry(Binding& binding) : binding(binding), L(binding.Running())
{
    if (binding.state.IsDestroyed())
        throw LuaError("The Lua state has been closed");
    if (binding.depth >= DeepestCall)
        throw LuaError("Calls between C++ and Lua are nested too deeply");
    // The checks above throw before the count goes up, since no destructor would run to bring it
    // down. A nested entry later restores the height found here.
    _top = binding.depth++ == 0 ? RestingTop : lua_gettop(L);
}

Entry::~Entry()
{
    // The stack is cleared first, because the shut below, which completes a Close made during the
    // call, frees L.
    lua_settop(L, _top);
    if (--binding.depth == 0 && binding.state.IsDestroyed())
        binding.Shut();
}

void Entry::BeginCall()
{
    // In a nested call slots 1 and 2 may hold a C function's arguments, so copies go above: with
    // _top at 3 the handler is 4 and the box table 5.
    _handler = binding.depth == 1 ? 1 : _top + 1;
    if (binding.depth > 1)
        binding.PushCallSupport(L);
}

void Entry::PushArgument(const ValueView& argument)
{
    // An object that already has a box is pushed straight from the box table; a null handle or a
    // missing box takes the general path.
    if (argument.type->kind == Kind::Handle) {
        if (Object* object = static_cast<const Handle*>(argument.value)->Untyped()) {
            lua_rawgeti(L, _handler + 1, ScriptSlots::Of(*object));
            if (!lua_isnil(L, -1))
                return;
            lua_pop(L, 1);
        }
    }
    Push(binding, L, *argument.type, argument.value);
}

void Entry::Call(int arguments, int results)
{
    if (lua_pcall(L, arguments, results, _handler) != 0)
        throw LuaError(lua_isstring(L, -1) ? lua_tostring(L, -1) : "A script failed without a message");
}

LuaReference::LuaReference(Binding& binding, lua_State* L, int index) : state(binding.state)
{
    lua_pushvalue(L, index);
    slot = luaL_ref(L, LUA_REGISTRYINDEX);
    ++binding.references;
}

LuaReference::~LuaReference()
{
    Binding& binding = state->GetBinding();
    --binding.references;
    // After the interpreter is gone L is null and there is no slot to release.
    if (binding.L)
        luaL_unref(binding.Running(), LUA_REGISTRYINDEX, slot);
}

LuaValue::operator bool() const
{
    return _reference && _reference->state;
}

bool LuaValue::operator==(const LuaValue& other) const
{
    if (!*this || !other)
        return !*this && !other;
    Binding& binding = BindingOf(*this);
    lua_State* L = binding.Running();
    Push(binding, L, *this);
    Push(binding, L, other);
    const bool same = lua_rawequal(L, -1, -2);
    lua_pop(L, 2);
    return same;
}

void LuaValue::Convert(const ValueType& type, void* value) const
{
    Entry entry(BindingOf(*this));
    PushSlot(entry.L, _reference->slot);
    ReadResult(entry, type, value);
}

// Flattened: this is the path of every call from the battle into its rules.
[[gnu::flatten]] void LuaFunction::CallUntyped(std::span<const ValueView> arguments, const ValueType* resultType,
                                               void* result) const
{
    Entry entry(BindingOf(*this));
    entry.BeginCall();
    PushSlot(entry.L, _reference->slot);
    for (const ValueView& argument : arguments)
        entry.PushArgument(argument);
    entry.Call(static_cast<int>(arguments.size()), resultType ? 1 : 0);
    if (resultType)
        ReadResult(entry, *resultType, result);
}

void LuaTable::Read(const Any& key, const ValueType& type, void* value) const
{
    Entry entry(BindingOf(*this));
    CallOn(entry, GetField, *this, {&key});
    ReadResult(entry, type, value);
}

LuaFunction LuaTable::GetFunction(std::string_view key) const
{
    Entry entry(BindingOf(*this));
    const Any name(key);
    CallOn(entry, GetField, *this, {&name});
    // A callable table does not count as a function here and gives an unset value.
    return lua_isfunction(entry.L, -1) ? LuaFunction(New<LuaReference>(entry.binding, entry.L, -1)) : LuaFunction();
}

void LuaTable::Set(const Any& key, const Any& value) const
{
    Entry entry(BindingOf(*this));
    CallOn(entry, SetField, *this, {&key, &value});
}

int LuaTable::Length() const
{
    Entry entry(BindingOf(*this));
    PushSlot(entry.L, _reference->slot);
    return static_cast<int>(lua_objlen(entry.L, -1));
}

} // namespace Engine
