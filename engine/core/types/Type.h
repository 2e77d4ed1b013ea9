#pragma once

#include "engine/core/types/TypeInfo.h"

#include <cstring>

namespace Engine {

class Collider;
class Component;

/// Values for a method's last parameters, which scripts may then leave out.
struct Defaults {
    template <class... Values>
    explicit Defaults(Values&&... defaults) : values{Any(std::forward<Values>(defaults))...}
    {}

    std::vector<Any> values;
};

/// Picks one of several overloads: `Overload<int, float>(&Unit::Dash)`.
template <class... Parameters>
struct OverloadPicker {
    template <class Result>
    constexpr auto operator()(Result (*function)(Parameters...)) const
    {
        return function;
    }
    template <class Result, class T>
    constexpr auto operator()(Result (T::*method)(Parameters...)) const
    {
        return method;
    }
    template <class Result, class T>
    constexpr auto operator()(Result (T::*method)(Parameters...) const) const
    {
        return method;
    }
};
template <class... Parameters>
inline constexpr OverloadPicker<Parameters...> Overload;

namespace Detail {

template <class P>
Parameter ParameterOf()
{
    constexpr bool counted = IsCounted<std::decay_t<P>>();
    constexpr bool writable = std::is_lvalue_reference_v<P> && !std::is_const_v<std::remove_reference_t<P>>;
    return {&ValueTypeOf<Stored<P>>(), counted, writable && !counted};
}

template <class Target, class Result, class... Parameters>
Function Erase(Target target)
{
    static const Parameter parameters[] = {ParameterOf<Parameters>()..., {}};
    Function function;
    function.parameters = {parameters, sizeof...(Parameters)};
    if constexpr (!std::is_void_v<Result>)
        function.result = &ValueTypeOf<Stored<Result>>();
    std::memcpy(function.target, &target, sizeof target);
    function.invoke = [](const Function& self, void* result, void* const* arguments) {
        Target stored;
        std::memcpy(&stored, self.target, sizeof stored);
        CallErased<Result, Parameters...>(stored, result, arguments, std::index_sequence_for<Parameters...>());
    };
    return function;
}

template <class Self, class Result, class... Parameters>
Function FunctionOf(Result (*function)(Parameters...))
{
    return Erase<decltype(function), Result, Parameters...>(function);
}
template <class Self, class Result, class T, class... Parameters>
Function FunctionOf(Result (T::*method)(Parameters...))
{
    return Erase<decltype(method), Result, Self&, Parameters...>(method);
}
template <class Self, class Result, class T, class... Parameters>
Function FunctionOf(Result (T::*method)(Parameters...) const)
{
    return Erase<decltype(method), Result, const Self&, Parameters...>(method);
}
template <class Self, class Lambda>
requires std::is_class_v<Lambda> Function FunctionOf(Lambda lambda)
{
    return FunctionOf<Self>(+lambda);
}

void SetAccessors(Member& member, Function getter, Function setter);
void SetFunction(Member& member, Function function, const Defaults& defaults);

} // namespace Detail

/// Builds a class's one description, which drives loading from JSON, instantiating and the Lua binding.
///
/// A function may be a member pointer, a plain function or a lambda without captures; where it needs the object, that
/// is its first parameter. Scripts may pass nil for a `Ref<T>`, a string, a list, a callback or an optional, but not
/// for a `T&`. A non-const reference to a plain value is an out parameter. Repeat a name for overloads.
template <class T>
class Type {
public:
    explicit Type(TypeInfo& info) : _info(info) {}

    template <class Value, class Owner>
    Type& Field(const char* name, Value Owner::*field, Access access = ScriptAndTemplate)
    {
        Member& member = AddPointer<Value>(name, Member::Kind::Field, access, field);
        member.type = &ValueTypeOf<Value>();
        member.address = [](const Member& m, void* self) -> void* { return &Locate<Value>(m, self); };
        return *this;
    }
    template <class Value>
    Type& StaticField(const char* name, Value* variable, Access access = ScriptOnly)
    {
        Member& member = _info.Add(name, Member::Kind::Field, std::is_const_v<Value> ? ReadOnly : access, true);
        member.type = &ValueTypeOf<std::remove_const_t<Value>>();
        std::memcpy(member.pointer, &variable, sizeof(void*));
        return *this;
    }
    /// Every other member that holds a handle or a callback, in whatever container. A destroyed object keeps them as it
    /// keeps its described fields, and lets go of those whose type cannot be described, as of callbacks. One left out
    /// may keep a cycle alive for good.
    template <class... Values, class... Owners>
    Type& Holds(Values Owners::*... fields)
    {
        (Hold<Values>(fields), ...);
        return *this;
    }

    /// The members that a destroyed object of this class keeps for as long as anything holds it, since the rules read
    /// them of the dead: a unit's stats, a spent weapon's. Its plain fields (numbers, strings, vectors and records of
    /// them) it keeps anyway; all else it lets go of at the end of its frame, and again at the end of any frame in
    /// which it was given something. Name fields described already, or members of a describable type.
    template <class... Values, class... Owners>
    Type& KeepsWhenDestroyed(Values Owners::*... fields)
    {
        (Keep<Values>(fields), ...);
        return *this;
    }

    template <class Getter>
    Type& Property(const char* name, Getter getter, Access access = ReadOnly)
    {
        Detail::SetAccessors(_info.Add(name, Member::Kind::Property, access, false), Detail::FunctionOf<T>(getter), {});
        return *this;
    }
    template <class Getter, class Setter>
    Type& Property(const char* name, Getter getter, Setter setter, Access access = ScriptOnly)
    {
        Detail::SetAccessors(_info.Add(name, Member::Kind::Property, access, false), Detail::FunctionOf<T>(getter),
                             Detail::FunctionOf<T>(setter));
        return *this;
    }
    template <class Getter>
    Type& StaticProperty(const char* name, Getter getter)
    {
        Detail::SetAccessors(_info.Add(name, Member::Kind::Property, ReadOnly, true), Detail::FunctionOf<T>(getter),
                             {});
        return *this;
    }
    template <class Getter, class Setter>
    Type& StaticProperty(const char* name, Getter getter, Setter setter)
    {
        Detail::SetAccessors(_info.Add(name, Member::Kind::Property, ScriptOnly, true), Detail::FunctionOf<T>(getter),
                             Detail::FunctionOf<T>(setter));
        return *this;
    }

    /// Templates, animation events and messages can call any described method by name.
    template <class Target>
    Type& Method(const char* name, Target target, Access access = ScriptOnly, const Defaults& defaults = Defaults())
    {
        Detail::SetFunction(_info.Add(name, Member::Kind::Method, access, false), Detail::FunctionOf<T>(target),
                            defaults);
        return *this;
    }
    template <class Target>
    Type& Method(const char* name, Target target, const Defaults& defaults)
    {
        return Method(name, target, ScriptOnly, defaults);
    }
    template <class Target>
    Type& StaticMethod(const char* name, Target target, const Defaults& defaults = Defaults())
    {
        Detail::SetFunction(_info.Add(name, Member::Kind::Method, ScriptOnly, true), Detail::FunctionOf<T>(target),
                            defaults);
        return *this;
    }
    /// Lets scripts call `Class(...)` or `Class.New(...)`.
    template <class... Parameters>
    Type& Constructor(const Defaults& defaults = Defaults())
    {
        if constexpr (Detail::IsCounted<T>())
            return Factory([](Parameters... arguments) { return New<T>(arguments...); }, defaults);
        else
            return Factory([](Parameters... arguments) { return T{arguments...}; }, defaults);
    }
    /// A constructor given as a function.
    template <class Target>
    Type& Factory(Target target, const Defaults& defaults = Defaults())
    {
        Detail::SetFunction(_info.Add("New", Member::Kind::Constructor, ScriptOnly, true),
                            Detail::FunctionOf<T>(target), defaults);
        return *this;
    }

    /// For a component that hears triggers: its object's triggers meet other triggers that no body carries, as a unit's
    /// and a shot's must. Without it such a trigger meets only solids and what a body carries. Inherited.
    Type& MeetsTriggers()
    {
        _info.meetsTriggers = true;
        return *this;
    }

    /// Components with a lower key get each callback earlier; 0 by default, and inherited.
    Type& Order(int key)
    {
        _info.order = key;
        return *this;
    }

private:
    template <class Value, class Owner>
    void Hold(Value Owner::*field)
    {
        Member& member = AddPointer<Value>("", Member::Kind::Held, Access(), field);
        member.release = [](const Member& m, void* self) { Locate<Value>(m, self) = Value(); };
        if constexpr (Detail::Held<Value>::known) {
            member.type = &Detail::Held<Value>::Type();
            member.address = [](const Member& m, void* self) -> void* { return &Locate<Value>(m, self); };
        }
    }
    template <class Value, class Owner>
    void Keep(Value Owner::*field)
    {
        static_assert(Detail::Held<Value>::known, "A destroyed object can keep only what can be described");
        Value T::*own = field;
        for (const Member* member : _info.Members()) {
            const bool stored = member->kind == Member::Kind::Field || member->kind == Member::Kind::Held;
            if (stored && !member->isStatic && std::memcmp(member->pointer, &own, sizeof own) == 0) {
                const_cast<Member*>(member)->keptWhenDestroyed = true;
                return;
            }
        }
        Hold<Value>(field);
        const_cast<Member*>(_info.Members().back())->keptWhenDestroyed = true;
    }
    template <class Value>
    Member& AddPointer(const char* name, Member::Kind kind, Access access, std::type_identity_t<Value> T::*field)
    {
        Member& member = _info.Add(name, kind, access, false);
        std::memcpy(member.pointer, &field, sizeof field);
        return member;
    }
    template <class Value>
    static Value& Locate(const Member& member, void* self)
    {
        Value T::*field;
        std::memcpy(&field, member.pointer, sizeof field);
        if constexpr (Detail::IsCounted<T>())
            return static_cast<T*>(static_cast<Object*>(self))->*field;
        else
            return static_cast<T*>(self)->*field;
    }

    TypeInfo& _info;
};

/// Adds members to a class described elsewhere. Do it once, before a Lua state registers the class.
template <class T>
Type<T> Extend()
{
    TypeOf<T>().Members();
    return Type<T>(TypeInfo::Of(typeid(T)));
}

namespace Detail {

// A private or protected override cannot be named from here, which also tells that there is one.
#define ENGINE_INHERITS(Hook, ...)                                                                                     \
    requires                                                                                                           \
    {                                                                                                                  \
        requires std::is_same_v<decltype(&T::Hook), void (Component::*)(__VA_ARGS__)>;                                 \
    }
template <class T>
constexpr unsigned PhasesOf()
{
    constexpr bool physics = ENGINE_INHERITS(OnPhysicsStep);
    constexpr bool frame = ENGINE_INHERITS(OnFrame);
    constexpr bool late = ENGINE_INHERITS(OnLateFrame);
    constexpr bool stay = ENGINE_INHERITS(OnTriggerStay, Collider&);
    constexpr bool triggers =
        ENGINE_INHERITS(OnTriggerEnter, Collider&) && stay && ENGINE_INHERITS(OnTriggerExit, Collider&);
    return (physics ? 0u : UsesPhysicsStep) | (frame ? 0u : UsesFrame) | (late ? 0u : UsesLateFrame) |
           (triggers ? 0u : UsesTriggers) | (stay ? 0u : UsesTriggerStay);
}
#undef ENGINE_INHERITS

TypeInfo& Register(const std::type_info& type);

template <class T, class Base = Object>
bool RegisterClass()
{
    TypeInfo& info = Register(typeid(T));
    if constexpr (requires(Type<T> & type) { T::Describe(type); }) {
        info.describe = [](TypeInfo& self) {
            Type<T> type(self);
            T::Describe(type);
        };
    }
    if constexpr (IsCounted<T>()) {
        static_assert(std::is_base_of_v<Base, T>);
        info.base = &TypeInfo::Of(typeid(Base));
        info.phases = PhasesOf<T>();
        info.isInstance = [](const Object& object) { return dynamic_cast<const T*>(&object) != nullptr; };
        if constexpr (std::is_default_constructible_v<T>)
            info.create = []() -> Ref<Object> { return New<T>(); };
    }
    return true;
}

bool RegisterEnum(const std::type_info& type, std::initializer_list<TypeInfo::Constant> constants);

} // namespace Detail
} // namespace Engine

#define ENGINE_JOIN_NOW(a, b) a##b
#define ENGINE_JOIN(a, b) ENGINE_JOIN_NOW(a, b)

/// Makes a class known by name. Once, in its source file: `ENGINE_TYPE(Gate, Engine::Component);`. Name the nearest
/// registered base; none for a direct child of Object, a plain record or a class of statics. `Describe` is optional.
#define ENGINE_TYPE(...)                                                                                               \
    [[maybe_unused]] static const bool ENGINE_JOIN(registered, __COUNTER__) =                                          \
        ::Engine::Detail::RegisterClass<__VA_ARGS__>()

/// Names an enumeration's constants for JSON and scripts. Once, in a source file: `ENGINE_ENUM(Mode, Once, Loop);`.
#define ENGINE_ENUM(E, ...)                                                                                            \
    [[maybe_unused]] static const bool ENGINE_JOIN(registered, __COUNTER__) =                                          \
        ::Engine::Detail::RegisterEnum(typeid(E), {ENGINE_RESCAN(ENGINE_CONSTANTS(E, __VA_ARGS__))})
#define ENGINE_CONSTANTS(E, name, ...)                                                                                 \
    {#name, static_cast<std::int64_t>(E::name)}, __VA_OPT__(ENGINE_MORE_CONSTANTS ENGINE_PARENTHESES(E, __VA_ARGS__))
#define ENGINE_MORE_CONSTANTS() ENGINE_CONSTANTS
#define ENGINE_PARENTHESES ()
#define ENGINE_RESCAN(...) ENGINE_RESCAN16(ENGINE_RESCAN16(ENGINE_RESCAN16(ENGINE_RESCAN16(__VA_ARGS__))))
#define ENGINE_RESCAN16(...) ENGINE_RESCAN4(ENGINE_RESCAN4(ENGINE_RESCAN4(ENGINE_RESCAN4(__VA_ARGS__))))
#define ENGINE_RESCAN4(...) ENGINE_RESCAN1(ENGINE_RESCAN1(ENGINE_RESCAN1(ENGINE_RESCAN1(__VA_ARGS__))))
#define ENGINE_RESCAN1(...) __VA_ARGS__

/// Gives an enumeration of flags `|`, `&` and `HasAny(set, flags)`. In its header, inside its namespace.
#define ENGINE_FLAGS(E)                                                                                                \
    constexpr E operator|(E a, E b)                                                                                    \
    {                                                                                                                  \
        return static_cast<E>(static_cast<int>(a) | static_cast<int>(b));                                              \
    }                                                                                                                  \
    constexpr E operator&(E a, E b)                                                                                    \
    {                                                                                                                  \
        return static_cast<E>(static_cast<int>(a) & static_cast<int>(b));                                              \
    }                                                                                                                  \
    constexpr bool HasAny(E set, E flags)                                                                              \
    {                                                                                                                  \
        return (static_cast<int>(set) & static_cast<int>(flags)) != 0;                                                 \
    }                                                                                                                  \
    static_assert(std::is_enum_v<E>)
