// Values on their way between C++ and Lua.

#include "engine/script/Binding.h"

namespace Engine::Script {
namespace {

constexpr int DeepestTable = 32;

/// A vector, rotation, colour or rectangle: in Lua a table of named numbers, whose metatable is its class.
struct Tuple {
    Kind kind;
    std::vector<const char*> keys;
};

const Tuple Tuples[] = {
    {Kind::Vector2, {"x", "y"}},           {Kind::Vector3, {"x", "y", "z"}},
    {Kind::Vector4, {"x", "y", "z", "w"}}, {Kind::Quaternion, {"x", "y", "z", "w"}},
    {Kind::Color, {"r", "g", "b", "a"}},   {Kind::Rect, {"x", "y", "width", "height"}},
};

const Tuple* TupleOf(Kind kind)
{
    kind = kind == Kind::Color32 ? Kind::Color : kind == Kind::Vector2Int ? Kind::Vector2 : kind;
    const auto found = std::ranges::find(Tuples, kind, &Tuple::kind);
    return found == std::end(Tuples) ? nullptr : found;
}

bool IsVector(Kind kind)
{
    return kind == Kind::Vector2 || kind == Kind::Vector3 || kind == Kind::Vector4;
}

/// A tuple's kind or Callback, if the table has one of the binding's metatables; else Nil.
Kind KindOfTable(Binding& binding, lua_State* L, int index)
{
    if (!lua_getmetatable(L, index))
        return Kind::Nil;
    const auto found = std::ranges::find(binding.metatableAddresses, lua_topointer(L, -1));
    lua_pop(L, 1);
    return found == std::end(binding.metatableAddresses) ? Kind::Nil
                                                         : static_cast<Kind>(found - binding.metatableAddresses);
}

void PushRawField(lua_State* L, int table, const char* key)
{
    lua_pushstring(L, key);
    lua_rawget(L, table);
}

bool IsScriptField(const Member& member)
{
    return member.kind == Member::Kind::Field && !member.isStatic && Has(member.access, ScriptOnly);
}

/// A Lua function, with the table that it gets as `self` if it has one.
class LuaCallback : public CallbackBody {
public:
    LuaCallback(LuaFunction function, LuaValue self, const ValueType& type)
        : _function(std::move(function)), _self(std::move(self)), _type(type)
    {}

    void Invoke(void* result, void* const* arguments) override
    {
        ValueView views[16];
        std::size_t count = 0;
        if (_self)
            views[count++] = {&ValueTypeOf<LuaValue>(), &_self};
        for (std::size_t i = 0; i < _type.parameters.size() && count < std::size(views); ++i)
            views[count++] = {&_type.parameters[i](), arguments[i]};
        _function.CallUntyped({views, count}, result && _type.element ? &_type.element() : nullptr, result);
    }
    bool Equals(const CallbackBody& other) const override
    {
        const auto* same = dynamic_cast<const LuaCallback*>(&other);
        return same && _function == same->_function && _self == same->_self;
    }
    bool IsSet() const override { return static_cast<bool>(_function); }

    void Push(Binding& binding, lua_State* L) const
    {
        if (!_self)
            return Script::Push(binding, L, _function);
        lua_createtable(L, 2, 0);
        Script::Push(binding, L, _function);
        lua_rawseti(L, -2, 1);
        Script::Push(binding, L, _self);
        lua_rawseti(L, -2, 2);
        PushSlot(L, binding.MetatableOf(Kind::Callback));
        lua_setmetatable(L, -2);
    }

private:
    LuaFunction _function;
    LuaValue _self;
    const ValueType& _type;
};

/// Pushes the object's one userdata, and answers false; or else leaves the table of boxes on the stack.
bool NeedsBox(Binding& binding, lua_State* L, Object& object)
{
    PushSlot(L, binding.boxes);
    lua_rawgeti(L, -1, ScriptSlots::Of(object));
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        return true;
    }
    lua_replace(L, -2);
    return false;
}

Box& NewBox(Binding& binding, lua_State* L, const ValueType& type, const void* value)
{
    Box& box = *new (lua_newuserdata(L, sizeof(Box))) Box{Box::Mark, &binding, nullptr, &type, {}};
    type.construct(box.value);
    type.assign(box.value, value);
    PushSlot(L, binding.MetatableOf(type.kind));
    lua_setmetatable(L, -2);
    return box;
}

void RememberBox(lua_State* L, Object& object)
{
    lua_pushvalue(L, -1);
    lua_rawseti(L, -3, ScriptSlots::Of(object));
    lua_replace(L, -2);
}

/// Its own class if scripts know that, or else the nearest base that they do.
ClassBinding& VisibleClassOf(Binding& binding, const Object& object)
{
    const TypeInfo* type = &object.GetType();
    while (type->base && !binding.ClassOf(*type).registered && type->base != &TypeOf<Object>())
        type = type->base;
    return binding.ClassOf(*type);
}

void PushShared(Binding& binding, lua_State* L, const ValueType& type, const void* value)
{
    if (Object& identity = type.identity(value); NeedsBox(binding, L, identity)) {
        NewBox(binding, L, type, value);
        RememberBox(L, identity);
    }
}

void PushTuple(Binding& binding, lua_State* L, Kind kind, const float* numbers)
{
    const Tuple& tuple = *TupleOf(kind);
    lua_createtable(L, 0, static_cast<int>(tuple.keys.size()));
    for (const char* key : tuple.keys) {
        lua_pushnumber(L, *numbers++);
        lua_setfield(L, -2, key);
    }
    PushSlot(L, binding.MetatableOf(tuple.kind));
    lua_setmetatable(L, -2);
}

void PushRecord(Binding& binding, lua_State* L, const TypeInfo& type, const void* value)
{
    lua_newtable(L);
    for (const Member* member : type.AllMembers()) {
        if (IsScriptField(*member)) {
            Push(binding, L, *member->type, member->Address(const_cast<void*>(value)));
            lua_setfield(L, -2, member->name.c_str());
        }
    }
    binding.ClassOf(type).PushRecordMetatable(L);
    lua_setmetatable(L, -2);
}

void PushArray(Binding& binding, lua_State* L, const ValueType& type, const void* value)
{
    const ValueType& listType = type.asList();
    const Any list(listType, nullptr);
    for (int i = 0; i < type.container.count(value); ++i)
        type.element().assign(listType.container.insert(list.Data(), i), type.container.at(value, i));
    PushShared(binding, L, listType, list.Data());
}

void PushCallback(Binding& binding, lua_State* L, const ValueType& type, const void* value)
{
    const auto& callback = *static_cast<const CallbackBase*>(value);
    if (!callback)
        lua_pushnil(L);
    else if (const auto* script = dynamic_cast<const LuaCallback*>(callback.body.Get()))
        script->Push(binding, L);
    else
        NewBox(binding, L, type, value);
}

const TypeInfo* ClassAt(Binding& binding, lua_State* L, int index)
{
    if (lua_type(L, index) == LUA_TSTRING)
        return TypeInfo::Find(lua_tostring(L, index));
    if (!lua_istable(L, index))
        return nullptr;
    PushSlot(L, binding.anchors);
    lua_pushvalue(L, index);
    lua_rawget(L, -2);
    const auto* type = static_cast<const TypeInfo*>(lua_touserdata(L, -1));
    lua_pop(L, 2);
    return type;
}

Fit FitOfTable(Binding& binding, lua_State* L, int index, const ValueType& type)
{
    const Kind actual = KindOfTable(binding, L, index);
    if (const Tuple* tuple = TupleOf(type.kind)) {
        if (actual != Kind::Nil)
            return actual == tuple->kind ? ExactFit : IsVector(actual) && IsVector(tuple->kind) ? LooseFit : NoFit;
        PushRawField(L, index, tuple->keys[0]);
        PushRawField(L, index, tuple->keys.back());
        const Fit fit = lua_isnil(L, -2) ? NoFit : lua_isnil(L, -1) ? LooseFit : GoodFit;
        lua_pop(L, 2);
        return fit;
    }
    switch (type.kind) {
    case Kind::Callback:
    case Kind::Event: return actual == Kind::Callback ? ExactFit : NoFit;
    case Kind::Array:
    case Kind::List:
    case Kind::Dictionary:
    case Kind::Record: return actual == Kind::Nil ? GoodFit : NoFit;
    case Kind::LuaTable: return ExactFit;
    default: return NoFit;
    }
}

Fit FitOfBox(const Box* box, const ValueType& type)
{
    if (!box)
        return NoFit;
    if (type.kind == Kind::Handle)
        return !box->seenAs || !type.accepts(*box->Held()) ? NoFit
               : &type.info() == &TypeOf<Object>()         ? GoodFit
                                                           : ExactFit;
    if (box->type == &type || (type.asList && box->type == &type.asList()))
        return ExactFit;
    const bool listToList = box->type->kind == Kind::List && (type.kind == Kind::List || type.kind == Kind::Array);
    const bool callbackToEvent = box->type->kind == Kind::Callback && type.kind == Kind::Event &&
                                 box->type->parameters.data() == type.parameters.data();
    return listToList || callbackToEvent ? LooseFit : NoFit;
}

class Reader {
public:
    Reader(Binding& binding, lua_State* L) : _binding(binding), L(L) {}

    void Read(int index, const ValueType& type, void* value)
    {
        if (FitOf(_binding, L, index, type) == NoFit)
            throw Mismatch("expected " + type.Name() + ", got " + Describe(L, index));
        if (lua_isnoneornil(L, index))
            return type.Reset(value);
        if (const Box* box = lua_type(L, index) == LUA_TUSERDATA ? Box::At(L, index) : nullptr;
            box && box->type == &type)
            return type.assign(value, box->value);

        switch (type.kind) {
        case Kind::Bool: *static_cast<bool*>(value) = lua_toboolean(L, index); break;
        case Kind::Integer: type.WriteInteger(value, Math::ToInt<std::int64_t>(lua_tonumber(L, index))); break;
        case Kind::Float: *static_cast<float*>(value) = static_cast<float>(lua_tonumber(L, index)); break;
        case Kind::Double: *static_cast<double*>(value) = lua_tonumber(L, index); break;
        case Kind::String: *static_cast<std::string*>(value) = Text(index); break;
        case Kind::Bytes: {
            const std::string text = Text(index);
            static_cast<Bytes*>(value)->assign(text.begin(), text.end());
            break;
        }
        case Kind::Color32: *static_cast<Color32*>(value) = Color32::From(Get<Color>(index)); break;
        case Kind::Vector2Int: {
            const auto pair = Get<Vector2>(index);
            *static_cast<Vector2Int*>(value) = {Math::ToInt(pair.x), Math::ToInt(pair.y)};
            break;
        }
        case Kind::Record: ReadRecord(index, type.info(), value); break;
        case Kind::Handle: *static_cast<Handle*>(value) = Handle(Box::At(L, index)->Held()); break;
        case Kind::Optional: Read(index, type.element(), type.container.insert(value, 0)); break;
        case Kind::Array:
        case Kind::List:
        case Kind::Dictionary: ReadContainer(index, type, value); break;
        case Kind::Callback: *static_cast<CallbackBase*>(value) = ReadCallback(index, type); break;
        case Kind::Event:
            static_cast<EventBase*>(value)->Clear();
            static_cast<EventBase*>(value)->AddUntyped(ReadCallback(index, type));
            break;
        case Kind::Class: *static_cast<ClassRef*>(value) = {ClassAt(_binding, L, index)}; break;
        case Kind::Any: *static_cast<Any*>(value) = ReadAny(index); break;
        case Kind::LuaValue:
        case Kind::LuaFunction:
        case Kind::LuaTable: *static_cast<LuaValue*>(value) = LuaValue(New<LuaReference>(_binding, L, index)); break;
        default: ReadTuple(index, type, static_cast<float*>(value));
        }
    }

private:
    template <class T>
    T Get(int index)
    {
        T value{};
        Read(index, ValueTypeOf<T>(), &value);
        return value;
    }

    /// Reads and pops the top of the stack.
    void Take(const ValueType& type, void* value)
    {
        if (++_depth > DeepestTable)
            throw Mismatch("the table is nested too deeply");
        Read(lua_gettop(L), type, value);
        --_depth;
        lua_pop(L, 1);
    }

    std::string Text(int index)
    {
        lua_pushvalue(L, index); // A number is converted in place, which would upset a walk of a table.
        std::size_t length = 0;
        const char* characters = lua_tolstring(L, -1, &length);
        std::string text(characters, length);
        lua_pop(L, 1);
        return text;
    }

    void ReadTuple(int index, const ValueType& type, float* numbers)
    {
        type.Reset(numbers);
        for (const char* key : TupleOf(type.kind)->keys) {
            PushRawField(L, index, key);
            if (!lua_isnil(L, -1))
                Read(lua_gettop(L), ValueTypeOf<float>(), numbers);
            lua_pop(L, 1);
            ++numbers;
        }
    }

    void ReadRecord(int index, const TypeInfo& type, void* value)
    {
        for (const Member* member : type.AllMembers()) {
            if (!IsScriptField(*member))
                continue;
            PushRawField(L, index, member->name.c_str());
            if (lua_isnil(L, -1))
                lua_pop(L, 1);
            else
                Take(*member->type, member->Address(value));
        }
    }

    /// Into a new container, so that a bad element leaves the old one as it was.
    void ReadContainer(int index, const ValueType& type, void* value)
    {
        const Any fresh(type, nullptr);
        if (type.kind == Kind::Dictionary) {
            for (lua_pushnil(L); lua_next(L, index);) {
                const Any key(type.key(), nullptr);
                Read(lua_gettop(L) - 1, type.key(), key.Data());
                Take(type.element(), type.container.find(fresh.Data(), key.Data(), true));
            }
        } else {
            const Box* list = Box::At(L, index);
            const int count = list ? list->type->container.count(list->value) : static_cast<int>(lua_objlen(L, index));
            for (int i = 0; i < count; ++i) {
                if (list)
                    Push(_binding, L, list->type->element(), list->type->container.at(list->value, i));
                else
                    lua_rawgeti(L, index, i + 1);
                Take(type.element(), type.container.insert(fresh.Data(), i));
            }
        }
        type.assign(value, fresh.Data());
    }

    CallbackBase ReadCallback(int index, const ValueType& type)
    {
        if (const Box* box = Box::At(L, index))
            return *std::launder(reinterpret_cast<const CallbackBase*>(box->value));
        LuaFunction function;
        LuaValue self;
        if (lua_istable(L, index)) {
            lua_rawgeti(L, index, 1);
            Take(ValueTypeOf<LuaFunction>(), &function);
            lua_rawgeti(L, index, 2);
            Take(ValueTypeOf<LuaValue>(), &self);
        } else {
            function = Get<LuaFunction>(index);
        }
        return {New<LuaCallback>(function, self, type)};
    }

    Any ReadAny(int index)
    {
        switch (lua_type(L, index)) {
        case LUA_TBOOLEAN: return Get<bool>(index);
        case LUA_TSTRING: return Text(index);
        case LUA_TNUMBER: {
            const double number = lua_tonumber(L, index);
            return number == Math::ToInt(number) ? Any(Math::ToInt(number)) : Any(number);
        }
        case LUA_TUSERDATA:
            if (const Box* box = Box::At(L, index))
                return {*box->type, box->value};
            break;
        case LUA_TTABLE:
            switch (KindOfTable(_binding, L, index)) {
            case Kind::Vector2: return Get<Vector2>(index);
            case Kind::Vector3: return Get<Vector3>(index);
            case Kind::Vector4: return Get<Vector4>(index);
            case Kind::Quaternion: return Get<Quaternion>(index);
            case Kind::Color: return Get<Color>(index);
            default: break;
            }
        }
        return Get<LuaValue>(index);
    }

    Binding& _binding;
    lua_State* L;
    int _depth = 0;
};

} // namespace

void CreateValueMetatables(Binding& binding, lua_State* L)
{
    for (const Tuple& tuple : Tuples) {
        lua_newtable(L);
        binding.metatableAddresses[static_cast<int>(tuple.kind)] = lua_topointer(L, -1);
        binding.MetatableOf(tuple.kind) = luaL_ref(L, LUA_REGISTRYINDEX);
    }
}

void PushObject(Binding& binding, lua_State* L, Object* object)
{
    if (!object)
        return lua_pushnil(L);
    if (!NeedsBox(binding, L, *object))
        return;
    const Ref<Object> handle(object);
    NewBox(binding, L, ValueTypeOf<Ref<Object>>(), &handle).seenAs = &VisibleClassOf(binding, *object);
    RememberBox(L, *object);
}

void UpdateBoxClasses(Binding& binding, lua_State* L)
{
    PushSlot(L, binding.boxes);
    for (lua_pushnil(L); lua_next(L, -2); lua_pop(L, 1))
        if (Box* box = Box::At(L, -1); box && box->seenAs)
            box->seenAs = &VisibleClassOf(binding, *box->Held());
    lua_pop(L, 1);
}

void Push(Binding& binding, lua_State* L, const ValueType& type, const void* value)
{
    switch (type.kind) {
    case Kind::Nil: return lua_pushnil(L);
    case Kind::Bool: return lua_pushboolean(L, *static_cast<const bool*>(value));
    case Kind::Integer: return lua_pushnumber(L, static_cast<double>(type.ReadInteger(value)));
    case Kind::Float: return lua_pushnumber(L, *static_cast<const float*>(value));
    case Kind::Double: return lua_pushnumber(L, *static_cast<const double*>(value));
    case Kind::String:
    case Kind::Bytes: {
        const std::string_view text = type.kind == Kind::String ? *static_cast<const std::string*>(value)
                                                                : AsText(*static_cast<const Bytes*>(value));
        return lua_pushlstring(L, text.empty() ? "" : text.data(), text.size());
    }
    case Kind::Vector2:
    case Kind::Vector3:
    case Kind::Vector4:
    case Kind::Quaternion:
    case Kind::Color:
    case Kind::Rect: return PushTuple(binding, L, type.kind, static_cast<const float*>(value));
    case Kind::Color32: return Push(binding, L, static_cast<const Color32*>(value)->ToColor());
    case Kind::Vector2Int: {
        const auto [x, y] = *static_cast<const Vector2Int*>(value);
        return Push(binding, L, Vector2{static_cast<float>(x), static_cast<float>(y)});
    }
    case Kind::Record: return PushRecord(binding, L, type.info(), value);
    case Kind::Handle: return PushObject(binding, L, static_cast<const Handle*>(value)->Untyped());
    case Kind::Optional:
        return type.container.count(value) ? Push(binding, L, type.element(), type.container.at(value, 0))
                                           : lua_pushnil(L);
    case Kind::Array: return PushArray(binding, L, type, value);
    case Kind::List:
    case Kind::Dictionary:
    case Kind::Event: return PushShared(binding, L, type, value);
    case Kind::Callback: return PushCallback(binding, L, type, value);
    case Kind::Class: {
        const TypeInfo* named = static_cast<const ClassRef*>(value)->type;
        return named ? Push(binding, L, named->name) : lua_pushnil(L);
    }
    case Kind::Any: {
        const auto& any = *static_cast<const Any*>(value);
        return any.IsNil() ? lua_pushnil(L) : Push(binding, L, *any.GetType(), any.Data());
    }
    case Kind::LuaValue:
    case Kind::LuaFunction:
    case Kind::LuaTable: {
        const Ref<LuaReference>& reference = static_cast<const LuaValue*>(value)->Reference();
        return reference && reference->state == &binding.state ? PushSlot(L, reference->slot) : lua_pushnil(L);
    }
    case Kind::Sequence:
        if (!*static_cast<const Sequence*>(value))
            return lua_pushnil(L);
        NewBox(binding, L, type, value);
    }
}

Fit FitOf(Binding& binding, lua_State* L, int index, const ValueType& type)
{
    const Kind kind = type.kind;
    const int actual = lua_type(L, index);
    if (kind == Kind::Any || kind == Kind::LuaValue)
        return LooseFit;
    if (kind == Kind::Class)
        return ClassAt(binding, L, index) ? (actual == LUA_TTABLE ? ExactFit : GoodFit) : NoFit;
    if (kind == Kind::Optional && actual > LUA_TNIL)
        return FitOf(binding, L, index, type.element());

    switch (actual) {
    case LUA_TNONE:
    case LUA_TNIL:
        if (kind == Kind::Handle || kind == Kind::Callback || kind == Kind::Optional)
            return GoodFit;
        return kind == Kind::Integer || kind == Kind::Float || kind == Kind::Double || kind == Kind::Record ||
                       TupleOf(kind)
                   ? NoFit
                   : LooseFit;
    case LUA_TBOOLEAN: return kind == Kind::Bool ? ExactFit : NoFit;
    case LUA_TNUMBER: {
        const double number = lua_tonumber(L, index);
        const bool whole = number == std::floor(number);
        if (kind == Kind::Integer)
            return whole ? ExactFit : LooseFit;
        if (kind == Kind::Float || kind == Kind::Double)
            return whole ? GoodFit : ExactFit;
        return kind == Kind::String ? LooseFit : NoFit;
    }
    case LUA_TSTRING: return kind == Kind::String ? ExactFit : kind == Kind::Bytes ? GoodFit : NoFit;
    case LUA_TFUNCTION:
        return kind == Kind::Callback || kind == Kind::Event || kind == Kind::LuaFunction ? ExactFit : NoFit;
    case LUA_TTABLE: return FitOfTable(binding, L, index, type);
    case LUA_TUSERDATA: return FitOfBox(Box::At(L, index), type);
    default: return NoFit;
    }
}

void Read(Binding& binding, lua_State* L, int index, const ValueType& type, void* value)
{
    Reader(binding, L).Read(Absolute(L, index), type, value);
}

std::string Describe(lua_State* L, int index)
{
    if (const Box* box = Box::At(L, index))
        return box->seenAs ? box->seenAs->type.name : box->type->Name();
    if (lua_type(L, index) == LUA_TSTRING && lua_objlen(L, index) <= 40)
        return std::string("string \"") + lua_tostring(L, index) + "\"";
    return lua_isnone(L, index) ? "nothing" : luaL_typename(L, index);
}

} // namespace Engine::Script
