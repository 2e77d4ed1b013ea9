/*
 * Keeps one process-wide registry of type descriptions and serves lookups, member access and calls
 * by name from it. A description comes into being when its type is first asked for, but is found
 * by name only after registration. Its members are filled in later still, when Members first runs
 * the describe callback, so queries that depend on them call Members first. Writes and calls
 * convert their values beforehand and pass them as untyped pointers.
 */
#include "engine/core/types/TypeInfo.h"

#include "engine/core/types/Type.h"

#include <cxxabi.h>
#include <map>
#include <stdexcept>
#include <typeindex>

namespace Engine {
namespace {

// Others keep pointers to the descriptions and members, so the containers matter: neither a rehash
// of the unordered map nor growth at the end of the deque moves an element.
struct Registry {
    std::unordered_map<std::type_index, TypeInfo> byType;
    std::map<std::string, const TypeInfo*, std::less<>> byName;
    std::deque<Member> members;
};

Registry& Types()
{
    // Never deleted, so descriptions can still be used while other statics are destroyed. Being
    // local, it is also ready for registrations that run before main.
    static Registry& registry = *new Registry;
    return registry;
}

std::string DottedName(const std::type_info& type)
{
    // The demangler allocates with malloc or returns null on failure; then the raw name is used
    // and free does nothing.
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr);
    const std::string name = Strings::Replace(readable ? readable : type.name(), "(anonymous namespace)::", "");
    std::free(readable);
    return Strings::Replace(name, "::", ".");
}

/// Calls a method on `object` if the arguments, with its defaults, convert to its parameters.
bool TryCall(const Function& function, Object& object, std::span<const Any> arguments, void* result = nullptr)
{
    // The first parameter is the object. With three more and one default, two or three arguments
    // are accepted.
    const std::size_t wanted = function.parameters.size() - 1;
    if (arguments.size() > wanted || arguments.size() + function.defaults.size() < wanted)
        return false;
    const Any self(&object);
    // A deque, because `erased` keeps pointers into the values while more are added.
    std::deque<Any> values;
    std::vector<void*> erased;
    for (std::size_t i = 0; i <= wanted; ++i) {
        // Index 0 is the object, then come the given arguments, then the tail of the defaults:
        // with three wanted and two given, i = 3 picks end()[-1], the last default.
        const Any& given = i == 0 ? self
                           : i <= arguments.size()
                               ? arguments[i - 1]
                               : function.defaults.end()[static_cast<std::ptrdiff_t>(i - wanted - 1)];
        const ValueType& type = *function.parameters[i].type;
        erased.push_back(values.emplace_back(type, nullptr).Data());
        if (!given.ConvertTo(type, erased.back()))
            return false;
    }
    function.Call(result, erased.data());
    return true;
}

} // namespace

Any Member::Read(Object& object) const
{
    if (kind == Kind::Field)
        return {*type, Address(&object)};
    const Any value(*type, nullptr);
    Handle self(&object);
    void* const arguments[] = {&self};
    function.Call(value.Data(), arguments);
    return value;
}

void Member::Write(Object& object, const Any& value) const
{
    // A setter may take another type than the getter returns. Its value is the last parameter
    // whether or not an object comes first.
    const ValueType& wanted = setter ? *setter.parameters.back().type : *type;
    const Any converted(wanted, nullptr);
    if ((kind != Kind::Field && !setter) || !value.ConvertTo(wanted, converted.Data()))
        throw std::invalid_argument(owner->name + "." + name + " cannot be set to that value");
    Object::Revisit(object); // Whatever a destroyed object is given, it lets go of what it may not keep.
    Handle self(&object);
    // A static setter has no object parameter, so it is given the array from its second element.
    void* const arguments[] = {&self, converted.Data()};
    if (kind == Kind::Field)
        type->assign(Address(&object), converted.Data());
    else
        setter.Call(nullptr, isStatic ? arguments + 1 : arguments);
}

TypeInfo& TypeInfo::Of(const std::type_info& type)
{
    const auto [place, added] = Types().byType.try_emplace(type);
    if (added)
        place->second.name = DottedName(type);
    return place->second;
}

const TypeInfo* TypeInfo::Find(std::string_view name)
{
    const auto& byName = Types().byName;
    auto place = byName.find(name);
    if (place == byName.end())
        place = byName.find("Engine." + std::string(name));
    return place == byName.end() ? nullptr : place->second;
}

std::vector<const TypeInfo*> TypeInfo::All()
{
    std::vector<const TypeInfo*> types;
    for (const auto& [name, type] : Types().byName)
        types.push_back(type);
    return types;
}

std::string_view TypeInfo::ShortName() const
{
    // Without a dot, rfind gives npos, and adding 1 wraps to 0, which keeps the whole name.
    return std::string_view(name).substr(name.rfind('.') + 1);
}

const std::vector<const Member*>& TypeInfo::Members() const
{
    // The flag is set before describing, so a description that asks for Members again does not
    // start over.
    if (!std::exchange(_described, true) && describe)
        describe(const_cast<TypeInfo&>(*this));
    return _members;
}

const std::vector<const Member*>& TypeInfo::AllMembers() const
{
    // Add only appends, so an equal count means an unchanged list. If a base with three members
    // gains one, a class with two of its own counts 6 against 5 and is rebuilt. Counting also
    // describes each class, so `_members` is complete when read below.
    std::size_t count = 0;
    for (const TypeInfo* type = this; type; type = type->base)
        count += type->Members().size();
    // The count also changes when a base has been extended.
    if (count != _allMembers.size()) {
        _allMembers = base ? base->AllMembers() : std::vector<const Member*>();
        _allMembers.insert(_allMembers.end(), _members.begin(), _members.end());
    }
    return _allMembers;
}

const Member* TypeInfo::FindMember(std::string_view memberName) const
{
    for (const Member* member : Members())
        if (member->name == memberName && member->kind != Member::Kind::Held)
            return member;
    return base ? base->FindMember(memberName) : nullptr;
}

int TypeInfo::Order() const
{
    // Called for its effect: the description may state the order.
    Members();
    return order ? *order : base ? base->Order() : 0;
}

bool TypeInfo::MeetsTriggers() const
{
    Members();
    return meetsTriggers || (base && base->MeetsTriggers());
}

Ref<Object> TypeInfo::Create() const
{
    if (!create)
        throw std::invalid_argument(name + (registered ? " cannot be created by name" : " is not a registered type"));
    return create();
}

namespace {
constinit unsigned membersAdded = 0;
} // namespace

unsigned TypeInfo::Described()
{
    return membersAdded;
}

Member& TypeInfo::Add(const char* memberName, Member::Kind kind, Access access, bool isStatic)
{
    ++membersAdded;
    Member& member = Types().members.emplace_back();
    member.name = memberName;
    member.kind = kind;
    member.access = access;
    member.isStatic = isStatic;
    member.owner = this;
    if (isStatic) {
        // `pointer` holds the variable's address as raw bytes, hence the copy; the object passed
        // in is ignored.
        member.address = [](const Member& self, void*) {
            void* variable;
            std::memcpy(&variable, self.pointer, sizeof variable);
            return variable;
        };
    }
    _members.push_back(&member);
    return member;
}

bool CallByName(Object& object, std::string_view method, std::span<const Any> arguments)
{
    for (const TypeInfo* type = &object.GetType(); type; type = type->base)
        for (const Member* member : type->Members())
            if (member->kind == Member::Kind::Method && !member->isStatic && member->name == method &&
                TryCall(member->function, object, arguments))
                return true;
    // The retry passes no arguments, so it cannot recurse again.
    return !arguments.empty() && CallByName(object, method);
}

namespace Detail {

void SetAccessors(Member& member, Function getter, Function setter)
{
    member.type = getter.result;
    member.function = std::move(getter);
    member.setter = std::move(setter);
}

void SetFunction(Member& member, Function function, const Defaults& defaults)
{
    // This replaces the whole function, defaults included, so the defaults must be set after it.
    member.function = std::move(function);
    member.function.defaults = defaults.values;
}

TypeInfo& Register(const std::type_info& type)
{
    TypeInfo& info = TypeInfo::Of(type);
    info.registered = true;
    Types().byName[info.name] = &info;
    return info;
}

bool RegisterEnum(const std::type_info& type, std::initializer_list<TypeInfo::Constant> constants)
{
    Register(type).constants = constants;
    return true;
}

} // namespace Detail
} // namespace Engine
