// Described classes as scripts see them: members, overloads and class tables.

#include "engine/script/Binding.h"

#include <bit>

namespace Engine::Script {
namespace {

// Members of classes whose name does not start with "Engine." stay usable on a destroyed object,
// as do static ones.
bool NeedsLiveObject(const Member& member)
{
    return !member.isStatic && member.owner->name.starts_with("Engine.") && !Has(member.access, EvenWhenDestroyed);
}

std::string NameOf(const Member& member)
{
    return member.owner->name + "." + member.name;
}

[[noreturn]] void ThrowDestroyed(const Member& member)
{
    throw LuaError(NameOf(member) + ": the object has been destroyed");
}

/// One call of a described function with the values on the Lua stack.
class Invocation {
public:
    Invocation(Binding& binding, lua_State* L, const Member& member, const Function& function)
        : _binding(binding), L(L), _member(member), _function(function)
    {}

    /// How well the stack's values, from the bottom up to `given`, suit the parameters; 0 when they do not.
    int Score(int given) const
    {
        // Each argument left out or to spare costs a little, so that the count decides between equal fits.
        int score = 1000;
        int index = 1;
        for (std::size_t i = 0; i < _function.parameters.size(); ++i) {
            const Parameter& parameter = _function.parameters[i];
            if (IsOut(i))
                continue;
            if (IsSpread(parameter, index, given)) {
                for (; index <= given; ++index)
                    if (FitOf(_binding, L, index, parameter.type->element()) == NoFit)
                        return 0;
                return score - 1;
            }
            const bool absent = index > given || lua_isnil(L, index);
            if (absent && DefaultOf(i)) {
                score -= 1;
            } else if (const Fit fit = FitOf(_binding, L, index, *parameter.type);
                       fit == NoFit || (absent && parameter.required)) {
                return 0;
            } else {
                // For one exactly fitting number, F(int) scores 1000 + 30 = 1030 and F(int, int =
                // 5) scores 1030 - 1 = 1029, so the shorter form wins. A parameter with neither a
                // value nor a default costs 20, provided its type accepts nothing at all.
                score += index > given ? -20 : fit * 10;
            }
            ++index;
        }
        for (; index <= given; ++index, score -= 1)
            if (!lua_isnil(L, index))
                return 0;
        return score;
    }

    /// Reads the arguments from `first` to `last`, calls, and pushes the results.
    int Run(int first, int last)
    {
        const std::size_t count = _function.parameters.size();
        if (count > MostParameters)
            throw LuaError(NameOf(_member) + " has too many parameters");
        Arguments values;
        int index = first;
        for (std::size_t i = 0; i < count; ++i) {
            // Out parameters get a place too, so that addresses[i] belongs to parameter i. They
            // read nothing from the stack and do not move `index`.
            void* value = values.Add(*_function.parameters[i].type);
            if (!IsOut(i))
                ReadArgument(i, index, last, value);
        }
        for (; index <= last; ++index)
            if (!lua_isnil(L, index))
                throw LuaError(NameOf(_member) + ": too many arguments");

        void* result = _function.result ? values.Add(*_function.result) : nullptr;
        try {
            _function.Call(result, values.addresses);
        } catch (const LuaError&) {
            throw;
        } catch (const std::exception& error) {
            throw LuaError(NameOf(_member) + ": " + error.what());
        }

        // Lua gets the return value first and then the out parameters in their order: a bool
        // function with one out parameter answers two values.
        int results = 0;
        if (result) {
            Push(_binding, L, *_function.result, result);
            ++results;
        }
        for (std::size_t i = 0; i < count; ++i) {
            if (IsOut(i)) {
                Push(_binding, L, *_function.parameters[i].type, values.addresses[i]);
                ++results;
            }
        }
        return results;
    }

private:
    static constexpr std::size_t MostParameters = 24;

    /// Room on the native stack for the arguments and the result.
    struct Arguments {
        Arguments() {}
        // The union keeps the array from building its values up front, so only the first `count`
        // exist and need destroying, also when a conversion throws halfway.
        ~Arguments() { std::destroy_n(values, count); }
        void* Add(const ValueType& type)
        {
            const Any* value = new (&values[count]) Any(type, nullptr);
            return addresses[count++] = value->Data();
        }

        union {
            Any values[MostParameters + 1];
        };
        void* addresses[MostParameters + 1];
        std::size_t count = 0;
    };

    bool IsSelf(std::size_t i) const { return i == 0 && !_member.isStatic; }
    bool IsOut(std::size_t i) const { return _function.parameters[i].out && !IsSelf(i); }

    const Any* DefaultOf(std::size_t i) const
    {
        // Defaults belong to the last parameters: with 3 parameters and 1 default, i = 2 gives
        // fromEnd 1 and defaults[0], while i = 1 gives fromEnd 2 and null.
        const std::size_t fromEnd = _function.parameters.size() - i;
        return fromEnd <= _function.defaults.size() ? &_function.defaults[_function.defaults.size() - fromEnd]
                                                    : nullptr;
    }

    /// Trailing values come one by one, unless they are given as one table or list.
    bool IsSpread(const Parameter& parameter, int index, int last) const
    {
        // A single last value is the whole list if it suits the list type at GoodFit or better.
        // With no value left, index is last + 1, which counts as spread and gives an empty list.
        return parameter.type->isRest && (index != last || FitOf(_binding, L, index, *parameter.type) < GoodFit);
    }

    // Moves `index` past what it used: one place, or everything up to `last` for a spread
    // parameter. A mismatch leaves as a LuaError that names the member.
    void ReadArgument(std::size_t i, int& index, int last, void* value)
    {
        const Parameter& parameter = _function.parameters[i];
        const ValueType& type = *parameter.type;
        try {
            if (IsSpread(parameter, index, last)) {
                for (int element = 0; index <= last; ++index)
                    Read(_binding, L, index, type.element(), type.container.insert(value, element++));
                return;
            }
            // Places above `last` count as absent even if the stack holds something there, such as
            // the key during a property read. Read is then pointed past the top of the stack for
            // the same reason.
            const bool absent = index > last || lua_isnil(L, index);
            if (const Any* fallback = absent ? DefaultOf(i) : nullptr)
                fallback->ConvertTo(type, value);
            else if (absent && parameter.required)
                throw Mismatch("expected " + type.Name() + ", got nil");
            else
                Read(_binding, L, index > last ? lua_gettop(L) + 1 : index, type, value);
        } catch (const Mismatch& mismatch) {
            // For obj:Move("x") the text is at index 2 but is called argument 1, since self took
            // index 1. A static call has no such shift.
            const std::string which = IsSelf(i) ? "the object (call it with ':')"
                                                : Strings::Format("argument {0}", index - (_member.isStatic ? 0 : 1));
            throw LuaError(NameOf(_member) + ": " + (_member.kind == Member::Kind::Property ? "" : which + ": ") +
                           mismatch.what());
        }
        ++index;
        if (!IsSelf(i) || type.kind != Kind::Handle)
            return;
        const Handle& self = *static_cast<Handle*>(value);
        if (!self && NeedsLiveObject(_member))
            ThrowDestroyed(_member);
        if (!self && !self.IsNull())
            Object::Revisit(*self.Untyped());
    }

    Binding& _binding;
    lua_State* L;
    const Member& _member;
    const Function& _function;
};

int CallOverloads(lua_State* L)
{
    const auto& overloads = Upvalue<Overloads>(L);
    const int given = lua_gettop(L);
    // A lone form is not scored: Run then tells which argument does not fit, instead of only that
    // no form does.
    const Member* best = overloads.members.front();
    if (overloads.members.size() > 1) {
        // Only a higher score replaces the best, so a tie goes to the form that stands first in
        // the list, and a form that scores 0 is never chosen.
        int bestScore = 0;
        for (const Member* member : overloads.members) {
            if (const int score = Invocation(*overloads.binding, L, *member, member->function).Score(given);
                score > bestScore) {
                best = member;
                bestScore = score;
            }
        }
        if (bestScore == 0) {
            std::string types;
            for (int index = 1; index <= given; ++index)
                types += (index > 1 ? ", " : "") + Describe(L, index);
            throw LuaError(overloads.name + ": no form takes (" + types + ")");
        }
    }
    return Invocation(*overloads.binding, L, *best, best->function).Run(1, given);
}

// In these, the stack holds the object or class table, the key, and for a write the value.

/// A script that reads a list or an event of a destroyed object may add to it: the object lets go again of what it may
/// not keep, at the end of the frame.
void RevisitDestroyed(const ClassBinding::Slot& slot, Object& object)
{
    if (slot.needsLiveObject)
        ThrowDestroyed(*slot.member);
    Object::Revisit(object);
}

// `object` is null for a class table or a record. A record's property still finds its self,
// because Run reads it from stack index 1.
int ReadMember(Binding& binding, lua_State* L, const ClassBinding::Slot& slot, Object* object)
{
    const Member& member = *slot.member;
    // Methods are handed out even for a destroyed object; ReadArgument decides whether the call
    // may go on, once it has read self.
    if (slot.closure != LUA_NOREF) {
        PushSlot(L, slot.closure);
        return 1;
    }
    if (object && object->IsDestroyed())
        RevisitDestroyed(slot, *object);
    // An instance property reads self at index 1 and stops before the key at index 2; a static one
    // gets the empty range 1 to 0.
    if (member.kind == Member::Kind::Property)
        return Invocation(binding, L, member, member.function).Run(1, member.isStatic ? 0 : 1);
    Push(binding, L, *member.type, member.Address(object));
    return 1;
}

int WriteMember(Binding& binding, lua_State* L, const ClassBinding::Slot& slot, Object* object)
{
    const Member& member = *slot.member;
    if (Has(member.access, ReadOnly) || (member.kind != Member::Kind::Field && !member.setter))
        throw LuaError(NameOf(member) + " is read-only");
    if (object && object->IsDestroyed())
        RevisitDestroyed(slot, *object);
    if (member.kind == Member::Kind::Property) {
        // Without the key, the object or class table is at 1 and the value at 2. An instance
        // setter reads both, a static one starts at 2.
        lua_remove(L, 2);
        Invocation(binding, L, member, member.setter).Run(member.isStatic ? 2 : 1, 2);
        return 0;
    }
    try {
        // An event keeps its identity, so that whoever holds it stays connected.
        if (member.type->kind == Kind::Event && lua_isnil(L, 3))
            static_cast<EventBase*>(member.Address(object))->Clear();
        else
            Read(binding, L, 3, *member.type, member.Address(object));
    } catch (const Mismatch& mismatch) {
        throw LuaError(NameOf(member) + ": " + mismatch.what());
    }
    return 0;
}

template <int (*Access)(Binding&, lua_State*, const ClassBinding::Slot&, Object*)>
int AccessObject(lua_State* L)
{
    const Box& box = *static_cast<Box*>(lua_touserdata(L, 1));
    // CollectBox zeroes the mark, so a box whose handle has been released stops here, before
    // Held() would read it.
    if (box.mark != Box::Mark)
        throw LuaError("The object has been collected");
    const char* key = lua_tostring(L, 2);
    const ClassBinding::Slot* slot = key ? box.seenAs->Find(L, key) : nullptr;
    if (!slot)
        throw LuaError(box.seenAs->type.name + " has no member '" + (key ? key : luaL_typename(L, 2)) + "'");
    return Access(*box.binding, L, *slot, box.Held());
}

/// A static member or a method; a class table also serves as a module, so any other key is the script's own.
const ClassBinding::Slot* FindOnClass(lua_State* L)
{
    // The type is tested first because lua_tostring would turn a number key into a string on the
    // stack, and WriteClass would then store t[1] under "1".
    const auto* slot = lua_type(L, 2) == LUA_TSTRING ? Upvalue<ClassBinding>(L).Find(L, lua_tostring(L, 2)) : nullptr;
    // Instance fields and properties have no object to act on here, so their names are left to the
    // script like unknown keys.
    return slot && (slot->member->isStatic || slot->closure != LUA_NOREF) ? slot : nullptr;
}

int ReadClass(lua_State* L)
{
    const ClassBinding::Slot* slot = FindOnClass(L);
    return slot ? ReadMember(Upvalue<ClassBinding>(L).binding, L, *slot, nullptr) : 0;
}

int WriteClass(lua_State* L)
{
    if (const ClassBinding::Slot* slot = FindOnClass(L))
        return WriteMember(Upvalue<ClassBinding>(L).binding, L, *slot, nullptr);
    // Raw, since an ordinary set would come back here through __newindex. Once the key is in the
    // table, Lua reads and writes it without these functions.
    lua_rawset(L, 1);
    return 0;
}

int Construct(lua_State* L)
{
    auto& bound = Upvalue<ClassBinding>(L);
    lua_pushliteral(L, "New");
    const ClassBinding::Slot* slot = bound.Find(L, lua_tostring(L, -1));
    lua_pop(L, 1);
    if (!slot || slot->member->kind != Member::Kind::Constructor)
        throw LuaError(bound.type.name + " has no constructor");
    // The closure takes the place of the class table: [table, a, b] becomes [closure, a, b],
    // called with 3 - 1 = 2 arguments. One result is kept, so values of out parameters are
    // dropped.
    PushSlot(L, slot->closure);
    lua_replace(L, 1);
    lua_call(L, lua_gettop(L) - 1, 1);
    return 1;
}

int ReadRecord(lua_State* L)
{
    auto& bound = Upvalue<ClassBinding>(L);
    const ClassBinding::Slot* slot = lua_type(L, 2) == LUA_TSTRING ? bound.Find(L, lua_tostring(L, 2)) : nullptr;
    // Lua asks here only for keys the record's table lacks. Fields are left out because there is
    // no object to read them from, so a missing one is nil.
    return slot && slot->member->kind != Member::Kind::Field ? ReadMember(bound.binding, L, *slot, nullptr) : 0;
}

int ObjectToString(lua_State* L)
{
    const Box* box = Box::At(L, 1);
    if (!box)
        return 0;
    const Object& object = *box->Held();
    lua_pushfstring(L, "%s #%d%s", box->seenAs->type.name.c_str(), object.InstanceId(),
                    object.IsDestroyed() ? " (destroyed)" : "");
    return 1;
}

int CollectBox(lua_State* L)
{
    // Letting go of the handle may release what holds Lua values.
    const Caller caller(L);
    if (Box* box = Box::At(L, 1)) {
        // Zeroed before the release, so that code run by it finds a collected box, and a second
        // finalisation does nothing.
        box->mark = 0;
        box->type->destroy(box->value);
    }
    return 0;
}

} // namespace

// Runs on the first Find. Afterwards `_slots` must keep its size, because the callers of Find hold
// pointers into it.
void ClassBinding::Gather(lua_State* L)
{
    const std::vector<const Member*>& members = type.AllMembers();
    // A power of two for the mask in Probe, and over three times the member count, so that an
    // empty slot always ends a search. Ten members give 31, rounded up to 32; none give 1, so that
    // Find does not gather again.
    _slots.resize(std::bit_ceil(members.size() * 3 + 1));
    std::unordered_map<const Slot*, Overloads*> overloadsOf;
    PushSlot(L, binding.anchors);
    for (auto next = members.rbegin(); next != members.rend(); ++next) {
        const Member& member = **next;
        const bool isConstructor = member.kind == Member::Kind::Constructor;
        if (!Has(member.access, ScriptOnly) || (isConstructor && member.owner != &type))
            continue;
        // As a key of the anchors table the string cannot be collected, so its address stays valid
        // for Probe to compare.
        lua_pushstring(L, member.name.c_str());
        const char* key = lua_tostring(L, -1);
        lua_pushboolean(L, true);
        lua_rawset(L, -3);

        const bool isFunction = isConstructor || member.kind == Member::Kind::Method;
        Slot& slot = Probe(key);
        if (!slot.key) {
            slot = {key, &member, NeedsLiveObject(member)};
            if (isFunction) {
                // The closure keeps this address as light userdata. A deque does not move its
                // elements when it grows at the end; a vector would.
                overloadsOf[&slot] = &_overloads.emplace_back(Overloads{&binding, NameOf(member), {}});
                lua_pushlightuserdata(L, overloadsOf[&slot]);
                lua_pushcclosure(L, Protected<CallOverloads>, 1);
                slot.closure = luaL_ref(L, LUA_REGISTRYINDEX);
            }
        }
        // Within one class, the form described first wins a tie.
        if (isFunction && overloadsOf.contains(&slot)) {
            // Going before the first form of the same class undoes the backward walk: for members
            // B1, A1, A2 of classes B and A it meets A2, A1, B1, and the list becomes A1, A2, B1.
            // A function whose name a field or property has already taken is left out.
            auto& forms = overloadsOf[&slot]->members;
            forms.insert(std::ranges::find(forms, member.owner, &Member::owner), &member);
        }
    }
    lua_pop(L, 1);
}

void ClassBinding::PushRecordMetatable(lua_State* L)
{
    // Made on first use and then shared by the records of this class. It keeps `this` as an
    // upvalue, so the binding must stay at its address.
    if (_recordMetatable == LUA_NOREF) {
        lua_newtable(L);
        SetFunction(L, "__index", Protected<ReadRecord>, this);
        _recordMetatable = luaL_ref(L, LUA_REGISTRYINDEX);
    }
    PushSlot(L, _recordMetatable);
}

void NewBoxMetatable(lua_State* L)
{
    lua_newtable(L);
    // With false here, Lua's getmetatable answers false and its setmetatable refuses, which keeps
    // __gc out of a script's reach.
    lua_pushboolean(L, false);
    lua_setfield(L, -2, "__metatable");
    SetFunction(L, "__gc", CollectBox);
}

void CreateObjectMetatable(Binding& binding, lua_State* L)
{
    NewBoxMetatable(L);
    SetFunction(L, "__index", Protected<AccessObject<ReadMember>>);
    SetFunction(L, "__newindex", Protected<AccessObject<WriteMember>>);
    SetFunction(L, "__tostring", ObjectToString);
    binding.MetatableOf(Kind::Handle) = luaL_ref(L, LUA_REGISTRYINDEX);
}

void BindClassTable(ClassBinding& bound, lua_State* L)
{
    bound.registered = true;
    PushSlot(L, bound.binding.anchors);
    lua_pushvalue(L, -2);
    lua_pushlightuserdata(L, const_cast<TypeInfo*>(&bound.type));
    lua_rawset(L, -3);
    lua_pop(L, 1);

    // Constants become plain entries of the table, so Lua finds them without calling ReadClass.
    for (const TypeInfo::Constant& constant : bound.type.constants) {
        lua_pushstring(L, constant.name);
        lua_pushnumber(L, static_cast<double>(constant.value));
        lua_rawset(L, -3);
    }
    lua_newtable(L);
    SetFunction(L, "__index", Protected<ReadClass>, &bound);
    SetFunction(L, "__newindex", Protected<WriteClass>, &bound);
    SetFunction(L, "__call", Protected<Construct>, &bound);
    lua_setmetatable(L, -2);
}

} // namespace Engine::Script
