// Lists, dictionaries, events and callbacks as scripts see them. Only the primitives are here; the runtime script
// builds the other operations on them.

#include "engine/script/Binding.h"

namespace Engine::Script {
namespace {

/// The container that is the first argument.
class Self {
public:
    // Throws unless stack index 1 holds a box of this kind, as scripts may call a method with any
    // first argument. Self keeps a bare pointer into that userdata, so the value must stay on the
    // stack while Self is in use.
    Self(lua_State* L, Kind kind) : L(L), _box(Box::At(L, 1))
    {
        if (!_box || _box->type->kind != kind)
            throw LuaError("Call it with ':' on a list, dictionary or event, not on " + Describe(L, 1));
    }

    const ValueType& Type() const { return *_box->type; }
    const ValueType::Container& Operations() const { return Type().container; }
    void* Value() const { return _box->value; }
    int Count() const { return Operations().count(Value()); }

    /// Below the count, or with `extra` 1 also at it.
    int Index(int argument, int extra = 0) const
    {
        const int index = *Argument(argument, ValueTypeOf<int>()).As<int>();
        // With a count of 3, indices 0 to 2 pass, and 3 as well when `extra` is 1, as for an
        // insertion at the end.
        if (index < 0 || index >= Count() + extra)
            ThrowOutOfRange(index, Count());
        return index;
    }
    Any Argument(int argument, const ValueType& type) const
    {
        // The value is converted apart from the container, so a failed conversion leaves the
        // container as it was.
        const Any value(type, nullptr);
        try {
            Read(*_box->binding, L, argument, type, value.Data());
        } catch (const Mismatch& mismatch) {
            throw LuaError(Type().Name() + ": " + mismatch.what());
        }
        return value;
    }
    /// Pushes a copy: making the Lua value may run a finaliser that changes the container.
    int Answer(const ValueType& type, const void* value) const
    {
        Push(*_box->binding, L, type, Any(type, value).Data());
        return 1;
    }

private:
    lua_State* L;
    Box* _box;
};

/// Looks the key up among the methods, which are the closure's upvalue.
bool PushMethod(lua_State* L)
{
    // Leaves the method or a nil on top of the stack. After a miss the key is still at index 2, so
    // DictionaryRead can go on to DictionaryGet.
    lua_pushvalue(L, 2);
    lua_rawget(L, lua_upvalueindex(1));
    return !lua_isnil(L, -1);
}

bool KeyIs(lua_State* L, std::string_view name)
{
    // The type is tested first because lua_tostring would change a number key on the stack into a
    // string.
    return lua_type(L, 2) == LUA_TSTRING && lua_tostring(L, 2) == name;
}

template <Kind Of>
int Count(lua_State* L)
{
    lua_pushinteger(L, Self(L, Of).Count());
    return 1;
}

template <Kind Of>
int Clear(lua_State* L)
{
    const Self self(L, Of);
    // From the end down, so that erasing an element of a list moves none of those still to come.
    for (int index = self.Count() - 1; index >= 0; --index) {
        if (Of == Kind::List)
            self.Operations().erase(self.Value(), index);
        else
            self.Operations().remove(self.Value(), self.Operations().keyAt(self.Value(), index));
    }
    return 0;
}

int ListRead(lua_State* L)
{
    const Self list(L, Kind::List);
    if (lua_type(L, 2) == LUA_TNUMBER)
        return list.Answer(list.Type().element(), list.Operations().at(list.Value(), list.Index(2)));
    if (KeyIs(L, "Count") || KeyIs(L, "Length"))
        return Count<Kind::List>(L);
    if (!PushMethod(L))
        throw LuaError("A list has no member " + Describe(L, 2));
    return 1;
}

int ListWrite(lua_State* L)
{
    const Self list(L, Kind::List);
    // Converted before the element's address is taken. The index must already exist: a write at
    // Count throws and does not append.
    const Any element = list.Argument(3, list.Type().element());
    list.Type().element().assign(list.Operations().at(list.Value(), list.Index(2)), element.Data());
    return 0;
}

int ListInsert(lua_State* L)
{
    const Self list(L, Kind::List);
    // The conversion and the index check both come before the insertion, so bad input does not
    // leave an empty element behind.
    const Any element = list.Argument(3, list.Type().element());
    list.Type().element().assign(list.Operations().insert(list.Value(), list.Index(2, 1)), element.Data());
    return 0;
}

int ListRemoveAt(lua_State* L)
{
    const Self list(L, Kind::List);
    list.Operations().erase(list.Value(), list.Index(2));
    return 0;
}

/// The value as the list would hold it, so that 0.1 is found in a list of floats.
int ListNormalise(lua_State* L)
{
    const Self list(L, Kind::List);
    return list.Answer(list.Type().element(), list.Argument(2, list.Type().element()).Data());
}

int DictionaryGet(lua_State* L)
{
    const Self map(L, Kind::Dictionary);
    const void* value = map.Operations().find(map.Value(), map.Argument(2, map.Type().key()).Data(), false);
    return value ? map.Answer(map.Type().element(), value) : (lua_pushnil(L), 1);
}

int DictionaryRead(lua_State* L)
{
    // Count and the method names win over entries: map["Get"] is the method, and an entry with the
    // key "Get" is reached by map:Get("Get").
    if (KeyIs(L, "Count"))
        return Count<Kind::Dictionary>(L);
    return PushMethod(L) ? 1 : DictionaryGet(L);
}

int DictionaryWrite(lua_State* L)
{
    const Self map(L, Kind::Dictionary);
    // Both are converted before find may add an entry, so a bad value leaves none behind. A nil
    // value has no case of its own here: it goes through the same conversion, and removal is a
    // separate method.
    const Any key = map.Argument(2, map.Type().key()), value = map.Argument(3, map.Type().element());
    map.Type().element().assign(map.Operations().find(map.Value(), key.Data(), true), value.Data());
    return 0;
}

int DictionaryRemove(lua_State* L)
{
    const Self map(L, Kind::Dictionary);
    lua_pushboolean(L, map.Operations().remove(map.Value(), map.Argument(2, map.Type().key()).Data()));
    return 1;
}

int DictionaryKeyAt(lua_State* L)
{
    const Self map(L, Kind::Dictionary);
    return map.Answer(map.Type().key(), map.Operations().keyAt(map.Value(), map.Index(2)));
}

EventBase& EventOf(const Self& self)
{
    return *static_cast<EventBase*>(self.Value());
}

/// Answers the event, for `event = event + listener`.
template <void (EventBase::*Change)(const CallbackBase&)>
int EventChange(lua_State* L)
{
    const Self self(L, Kind::Event);
    // The argument is read as a value of the event's own type, and each listener found in it is
    // then added or removed.
    const Any given = self.Argument(2, self.Type());
    for (const CallbackBase& listener : static_cast<EventBase*>(given.Data())->Listeners())
        (EventOf(self).*Change)(listener);
    // Drops all but the event itself, so that the operator answers the same userdata it was given.
    lua_settop(L, 1);
    return 1;
}

int EventClear(lua_State* L)
{
    EventOf(Self(L, Kind::Event)).Clear();
    return 0;
}

int EventRead(lua_State* L)
{
    if (KeyIs(L, "Count"))
        lua_pushinteger(L, EventOf(Self(L, Kind::Event)).Count());
    else if (!PushMethod(L))
        throw LuaError("An event has no member " + Describe(L, 2));
    return 1;
}

/// Calls an event or a C++ callback.
template <Kind Of>
int Invoke(lua_State* L)
{
    const Self self(L, Of);
    // A deque, because `arguments` may point into these values, and a vector would move them as it
    // grows.
    std::deque<Any> values;
    std::vector<void*> arguments;
    // Index 1 is the event or callback, so parameter n, counted from 0, is at n + 2. Arguments
    // beyond the parameters are ignored.
    for (const ValueType::Getter parameter : self.Type().parameters)
        arguments.push_back(
            values.emplace_back(self.Argument(static_cast<int>(arguments.size()) + 2, parameter())).Data());
    // Stays nil without a result type; a callback then gets a null result address, and Lua gets no
    // value.
    const Any result = self.Type().element ? Any(self.Type().element(), nullptr) : Any();
    if (Of == Kind::Event)
        EventOf(self).RaiseUntyped(arguments.data());
    else
        static_cast<CallbackBase*>(self.Value())
            ->body->Invoke(result.IsNil() ? nullptr : result.Data(), arguments.data());
    return result.IsNil() ? 0 : self.Answer(*result.GetType(), result.Data());
}

/// A callback is a box if it came from C++, and else a table of a function and its `self`.
int CallCallback(lua_State* L)
{
    if (!lua_istable(L, 1))
        return Invoke<Kind::Callback>(L);
    // With arguments a and b the stack grows from [table, a, b] to [table, a, b, function, self].
    // The replace puts self over the table, the insert moves the function to the bottom, and
    // [function, self, a, b] is called with 4 - 1 = 3 arguments.
    lua_rawgeti(L, 1, 1);
    lua_rawgeti(L, 1, 2);
    lua_replace(L, 1);
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    // The call has taken the function and its arguments off the stack, so what is left is just the
    // results.
    return lua_gettop(L);
}

/// Finishes the metatable on top of the stack. Its "methods" field is for the runtime script.
void Finish(Binding& binding, lua_State* L, Kind kind, lua_CFunction read, std::initializer_list<luaL_Reg> methods)
{
    lua_newtable(L);
    for (const luaL_Reg& method : methods)
        SetFunction(L, method.name, method.func);
    // One table serves both as the "methods" field and as the upvalue of `read`, so a method added
    // to it later is found by PushMethod without further steps.
    lua_pushvalue(L, -1);
    lua_setfield(L, -3, "methods");
    lua_pushcclosure(L, read, 1);
    lua_setfield(L, -2, "__index");
    binding.MetatableOf(kind) = luaL_ref(L, LUA_REGISTRYINDEX);
}

} // namespace

void CreateContainerMetatables(Binding& binding, lua_State* L)
{
    NewBoxMetatable(L);
    SetFunction(L, "__newindex", Protected<ListWrite>);
    SetFunction(L, "__len", Protected<Count<Kind::List>>);
    Finish(binding, L, Kind::List, Protected<ListRead>,
           {{"Insert", Protected<ListInsert>},
            {"RemoveAt", Protected<ListRemoveAt>},
            {"Clear", Protected<Clear<Kind::List>>},
            {"AsElement", Protected<ListNormalise>}});

    NewBoxMetatable(L);
    SetFunction(L, "__newindex", Protected<DictionaryWrite>);
    SetFunction(L, "__len", Protected<Count<Kind::Dictionary>>);
    Finish(binding, L, Kind::Dictionary, Protected<DictionaryRead>,
           {{"Get", Protected<DictionaryGet>},
            {"Remove", Protected<DictionaryRemove>},
            {"KeyAt", Protected<DictionaryKeyAt>},
            {"Clear", Protected<Clear<Kind::Dictionary>>}});

    const lua_CFunction add = Protected<EventChange<&EventBase::AddUntyped>>;
    const lua_CFunction remove = Protected<EventChange<&EventBase::RemoveUntyped>>;
    NewBoxMetatable(L);
    SetFunction(L, "__add", add);
    SetFunction(L, "__sub", remove);
    SetFunction(L, "__call", Protected<Invoke<Kind::Event>>);
    Finish(binding, L, Kind::Event, Protected<EventRead>,
           {{"Add", add},
            {"AddListener", add},
            {"Remove", remove},
            {"RemoveListener", remove},
            {"Clear", Protected<EventClear>},
            {"RemoveAllListeners", Protected<EventClear>},
            {"Invoke", Protected<Invoke<Kind::Event>>}});

    NewBoxMetatable(L);
    SetFunction(L, "__call", Protected<CallCallback>);
    // Taken now, because luaL_ref pops the metatable from the stack.
    binding.metatableAddresses[static_cast<int>(Kind::Callback)] = lua_topointer(L, -1);
    binding.MetatableOf(Kind::Callback) = luaL_ref(L, LUA_REGISTRYINDEX);

    NewBoxMetatable(L);
    binding.MetatableOf(Kind::Sequence) = luaL_ref(L, LUA_REGISTRYINDEX);
}

} // namespace Engine::Script
