#pragma once

#include "engine/core/types/Any.h"

#include <span>
#include <string>
#include <vector>

namespace Engine {

/// Who may use a described member.
enum Access : unsigned {
    ScriptOnly = 1,   ///< Scripts; neither loaded nor copied. For run-time state. The default of a property.
    TemplateOnly = 2, ///< Loaded from JSON and copied by Instantiate, hidden from scripts. A method: called by name.
    ScriptAndTemplate = 3,
    ReadOnly = 4 | ScriptOnly,          ///< Scripts may not write it. Combine with TemplateOnly to load and copy it.
    EvenWhenDestroyed = 8 | ScriptOnly, ///< An engine class's member that scripts may use on a destroyed object.
    LoadOnly = 16 | TemplateOnly,       ///< Another way to write something in JSON; not copied.
};
constexpr Access operator|(Access a, Access b)
{
    return static_cast<Access>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool Has(Access access, Access wanted)
{
    return (access & wanted) == wanted;
}

struct Parameter {
    const ValueType* type;
    bool required; ///< A C++ reference to an object: nil is refused.
    bool out;      ///< A non-const reference to a value: a further result.
};

/// A function with its types erased. The object of a method is its first parameter.
struct Function {
    void Call(void* resultValue, void* const* arguments) const { invoke(*this, resultValue, arguments); }
    explicit operator bool() const { return invoke != nullptr; }

    void (*invoke)(const Function&, void* result, void* const* arguments) = nullptr;
    const ValueType* result = nullptr;
    std::span<const Parameter> parameters;
    std::vector<Any> defaults; ///< Of the last parameters.
    alignas(void*) unsigned char target[2 * sizeof(void*)] = {};
};

struct Member {
    enum class Kind { Field, Property, Method, Constructor, Held };

    /// A field's value. `self` is the Object* of a counted class, a plain record's address, or null for a static.
    void* Address(void* self) const { return address(*this, self); }
    /// A field's or property's value on an object. Write throws when the value's type is not `type`.
    Any Read(Object& object) const;
    void Write(Object& object, const Any& value) const;

    std::string name;
    Kind kind = Kind::Field;
    Access access = ScriptAndTemplate;
    bool isStatic = false;
    /// Declared with `KeepsWhenDestroyed`: a destroyed object keeps it for the rules that read the dead.
    bool keptWhenDestroyed = false;
    const TypeInfo* owner = nullptr;
    const ValueType* type = nullptr; ///< Of a field or property.
    void* (*address)(const Member&, void* self) = nullptr;
    void (*release)(const Member&, void* self) = nullptr; ///< Of a held member.
    Function function;                                    ///< A method, a constructor or a getter.
    Function setter;
    alignas(void*) unsigned char pointer[sizeof(void*)] = {};
};

/// The per-frame callbacks that a component class overrides. `UsesTriggers` stands for any of the three trigger
/// callbacks, which a trigger pair that no body carries waits for; `UsesTriggerStay` for the stay among them, without
/// which such a pair that lies still has nothing to report.
enum FramePhases : unsigned {
    UsesPhysicsStep = 1,
    UsesFrame = 2,
    UsesLateFrame = 4,
    UsesTriggers = 8,
    UsesTriggerStay = 16,
    UsesEveryPhase = 31
};

/// The description of a class or an enumeration.
class TypeInfo {
public:
    struct Constant {
        const char* name;
        std::int64_t value;
    };

    /// Always answers; the type may not be registered.
    static TypeInfo& Of(const std::type_info& type);
    /// Changes whenever a member is added to any class, as a class is described or extended.
    static unsigned Described();
    /// By dotted name, such as "Kestrix.Unit"; "Engine." may be left out. Null when unknown.
    static const TypeInfo* Find(std::string_view name);
    static std::vector<const TypeInfo*> All();

    /// The name without its namespaces.
    std::string_view ShortName() const;
    bool IsA(const TypeInfo& other) const
    {
        const TypeInfo* type = this;
        while (type && type != &other)
            type = type->base;
        return type != nullptr;
    }
    /// Its own members, in the order described.
    const std::vector<const Member*>& Members() const;
    /// With those of its bases, bases first.
    const std::vector<const Member*>& AllMembers() const;
    /// The most derived member of that name, or null.
    const Member* FindMember(std::string_view memberName) const;
    /// The order key, inherited unless stated.
    int Order() const;
    /// It or a base has stated `MeetsTriggers`.
    bool MeetsTriggers() const;
    /// Throws when the class has no default constructor or is not registered.
    Ref<Object> Create() const;

    std::string name;
    const TypeInfo* base = nullptr; ///< For an unregistered class, its nearest registered base.
    bool registered = false;
    unsigned phases = UsesEveryPhase;
    std::vector<Constant> constants; ///< Of an enumeration.

    // Filled by the registration macros and by Type<T>.
    Member& Add(const char* memberName, Member::Kind kind, Access access, bool isStatic);
    void (*describe)(TypeInfo&) = nullptr;
    Ref<Object> (*create)() = nullptr;
    bool (*isInstance)(const Object&) = nullptr;
    std::optional<int> order;
    bool meetsTriggers = false;
    /// What the object model found its members to hold, made on first use.
    mutable const struct StoredMembers* stored = nullptr;

private:
    std::vector<const Member*> _members;
    mutable std::vector<const Member*> _allMembers;
    mutable bool _described = false;
};

template <class T>
const TypeInfo& TypeOf()
{
    static const TypeInfo& type = TypeInfo::Of(typeid(T));
    return type;
}

/// Null unless the object is a T, which may be an interface. A destroyed object keeps its type.
template <class T>
T* Cast(Object* object)
{
    if constexpr (std::is_base_of_v<Object, T>) {
        if (const TypeInfo& type = TypeOf<T>(); type.registered)
            return object && object->GetType().IsA(type) ? static_cast<T*>(object) : nullptr;
    }
    return dynamic_cast<T*>(object);
}
template <class T>
Ref<T> Cast(const Handle& handle)
{
    return Cast<T>(handle.Untyped());
}

/// Calls the described method of that name whose parameters fit, or failing that one without parameters. Numbers
/// convert. False when there is none.
bool CallByName(Object& object, std::string_view method, std::span<const Any> arguments = {});

} // namespace Engine
