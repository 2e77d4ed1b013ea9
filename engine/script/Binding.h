#pragma once

#include "engine/scene/Component.h"
#include "engine/script/LuaState.h"

#include <lua.hpp>
#include <map>

// The inside of the Lua binding, for the sources of this folder only.
namespace Engine {

/// A slot in a state's registry.
class LuaReference : public Object {
public:
    /// Takes the value at `index`, and leaves it there.
    LuaReference(LuaState::Binding& binding, lua_State* L, int index);
    ~LuaReference() override;

    Ref<LuaState> state;
    int slot;
};

namespace Script {

using Binding = LuaState::Binding;
using Kind = ValueType::Kind;

/// The methods or constructors of one name, most derived first.
struct Overloads {
    Binding* binding;
    std::string name; ///< "Class.Member"
    std::vector<const Member*> members;
};

/// What scripts see of a class. The members are gathered on first use.
class ClassBinding {
public:
    struct Slot {
        const char* key = nullptr; ///< Lua's own copy of the name, so that the address identifies it.
        const Member* member = nullptr;
        bool needsLiveObject = false;
        int closure = LUA_NOREF; ///< Of a method.
    };

    ClassBinding(Binding& binding, const TypeInfo& type) : binding(binding), type(type) {}

    const Slot* Find(lua_State* L, const char* key)
    {
        if (_slots.empty())
            Gather(L);
        const Slot& slot = Probe(key);
        return slot.key ? &slot : nullptr;
    }
    /// The metatable of a plain record's tables.
    void PushRecordMetatable(lua_State* L);

    Binding& binding;
    const TypeInfo& type;
    bool registered = false;

private:
    Slot& Probe(const char* key)
    {
        const std::size_t mask = _slots.size() - 1;
        std::size_t at = (reinterpret_cast<std::uintptr_t>(key) * 0x9E3779B97F4A7C15u >> 40) & mask;
        while (_slots[at].key && _slots[at].key != key)
            at = (at + 1) & mask;
        return _slots[at];
    }
    void Gather(lua_State* L);

    std::vector<Slot> _slots;
    std::deque<Overloads> _overloads;
    int _recordMetatable = LUA_NOREF;
};

/// The userdata of an object, a list, a dictionary, an event or a sequence: each of those is one handle.
struct Box {
    static constexpr std::uint64_t Mark = 0x786f422e7872744b;

    /// Null for anything else, another library's userdata included.
    static Box* At(lua_State* L, int index)
    {
        auto* box = static_cast<Box*>(lua_touserdata(L, index));
        return box && lua_objlen(L, index) == sizeof(Box) && box->mark == Mark ? box : nullptr;
    }
    Object* Held() const { return std::launder(reinterpret_cast<const Handle*>(value))->Untyped(); }

    std::uint64_t mark;
    Binding* binding;
    ClassBinding* seenAs; ///< Of an object.
    const ValueType* type;
    alignas(Handle) unsigned char value[sizeof(Handle)];
};

/// A value that does not fit where it was given. The caller adds where that was.
struct Mismatch : LuaError {
    using LuaError::LuaError;
};

/// How well a Lua value suits a type; overloads resolve by the sum.
enum Fit { NoFit = 0, LooseFit = 1, GoodFit = 2, ExactFit = 3 };

void Push(Binding& binding, lua_State* L, const ValueType& type, const void* value);
void PushObject(Binding& binding, lua_State* L, Object* object);
/// Lets the objects that are in Lua already show the members of a class registered since.
void UpdateBoxClasses(Binding& binding, lua_State* L);
template <class T>
void Push(Binding& binding, lua_State* L, const T& value)
{
    Push(binding, L, ValueTypeOf<T>(), &value);
}
Fit FitOf(Binding& binding, lua_State* L, int index, const ValueType& type);
/// Throws Mismatch.
void Read(Binding& binding, lua_State* L, int index, const ValueType& type, void* value);
/// The name of a value's type, for messages.
std::string Describe(lua_State* L, int index);

void CreateValueMetatables(Binding& binding, lua_State* L);
void CreateObjectMetatable(Binding& binding, lua_State* L);
void CreateContainerMetatables(Binding& binding, lua_State* L);
/// Makes the table on top of the stack the class's table.
void BindClassTable(ClassBinding& bound, lua_State* L);
/// Gives the table on top of the stack what the runtime script needs from C++.
void AddRuntimeSupport(Binding& binding, lua_State* L);
/// Starts a metatable for boxes on the stack: hidden from scripts, and releasing the handle on collection.
void NewBoxMetatable(lua_State* L);

int OpenStruct(lua_State* L);
int OpenProtobuf(lua_State* L);

/// The Lua thread that called C++, for the length of that call: a coroutine, or a state's main thread. C++ that calls
/// back into Lua meanwhile does so on the innermost of its state's callers, the thread that is running, because Lua may
/// run only on that one.
class Caller {
public:
    explicit Caller(lua_State* L) : L(L), _outer(_innermost) { _innermost = this; }
    Caller(const Caller&) = delete;
    ~Caller() { _innermost = _outer; }

    static const Caller* Innermost() { return _innermost; }
    const Caller* Outer() const { return _outer; }

    lua_State* const L;

private:
    const Caller* const _outer;
    static inline thread_local const Caller* _innermost = nullptr;
};

/// A C function in which an exception becomes a Lua error. Lua's own errors pass through, running destructors.
template <int (*Function)(lua_State*)>
int Protected(lua_State* L)
{
    {
        const Caller caller(L);
        try {
            return Function(L);
        } catch (const std::exception& error) {
            luaL_where(L, 1);
            lua_pushstring(L, error.what());
        }
    }
    lua_concat(L, 2);
    return lua_error(L);
}

template <class T>
T& Upvalue(lua_State* L, int number = 1)
{
    return *static_cast<T*>(lua_touserdata(L, lua_upvalueindex(number)));
}

/// Sets a field of the table on top of the stack to a function, with `upvalue` for Upvalue() if given.
inline void SetFunction(lua_State* L, const char* name, lua_CFunction function, const void* upvalue = nullptr)
{
    lua_pushstring(L, name);
    if (upvalue)
        lua_pushlightuserdata(L, const_cast<void*>(upvalue));
    lua_pushcclosure(L, function, upvalue ? 1 : 0);
    lua_rawset(L, -3);
}

inline void PushSlot(lua_State* L, int slot)
{
    lua_rawgeti(L, LUA_REGISTRYINDEX, slot);
}

inline int Absolute(lua_State* L, int index)
{
    return index < 0 ? lua_gettop(L) + index + 1 : index;
}

/// A stretch of C++ that uses the stack of the state's running thread: the main thread when no call is in progress, and
/// otherwise the thread that called C++, so that a nested call runs, fails and unwinds there. It restores that stack,
/// and finishes a Close that came meanwhile.
class Entry {
public:
    /// Throws when the state is closed, or when calls nest so deeply that the native stack is at risk.
    explicit Entry(Binding& binding);
    Entry(const Entry&) = delete;
    ~Entry();

    /// Comes first, before the function and its arguments are pushed.
    void BeginCall();
    /// After BeginCall. The same as Push, but quicker for an object that has been in Lua before.
    void PushArgument(const ValueView& argument);
    /// Leaves `results` values on the stack. Throws LuaError.
    void Call(int arguments, int results);

    Binding& binding;
    lua_State* const L;

private:
    int _top;
    int _handler = 0; ///< The stack index of the traceback handler. The table of boxes follows it.
};

} // namespace Script

struct LuaState::Binding {
    static constexpr int KindCount = static_cast<int>(ValueType::Kind::Sequence) + 1;

    Script::ClassBinding& ClassOf(const TypeInfo& type)
    {
        return classes.try_emplace(&type, *this, type).first->second;
    }
    int& MetatableOf(ValueType::Kind kind) { return metatables[static_cast<int>(kind)]; }
    /// Pushes the traceback handler and the table of boxes. Outside any call the main thread's stack holds exactly
    /// these two.
    void PushCallSupport(lua_State* on) const;
    /// The thread on which C++ may use the state now: see Entry. Null once the state is shut.
    lua_State* Running() const;
    void Shut();

    LuaState& state;
    lua_State* L = nullptr;
    ScriptSource source;
    Ref<Component> sequenceHost;
    bool started = false;
    int depth = 0;
    int references = 0;

    const void* registry = nullptr; ///< Which threads belong to this state: those that share its registry.

    // Registry slots.
    int tracebackHandler = LUA_NOREF;
    int boxes = LUA_NOREF;   ///< Weak, by ScriptSlots number.
    int anchors = LUA_NOREF; ///< Keeps the members' names alive, and maps each class table to its type.
    int metatables[KindCount] = {};
    const void* metatableAddresses[KindCount] = {};

    std::unordered_map<const TypeInfo*, Script::ClassBinding> classes;
    std::map<std::string, Ref<LuaReference>, std::less<>> functions;
};

} // namespace Engine
