/*
 * Fills the scripts' module tree by joining a dotted prefix to each name and handing the result to
 * the Lua state, for classes and lists together with the type information found under the given
 * class name. Nesting comes from Open, which returns a copy with a longer prefix, so modules share
 * one state and differ only in that prefix. An unknown class name throws before the state hears of
 * it.
 */
#include "foundation/registry/ScriptModule.h"

using Engine::TypeInfo;
using Engine::ValueType;

namespace {

const TypeInfo& ClassNamed(const std::string& typeName)
{
    // By the whole name: an engine class must not answer for a game class of the same short name.
    const TypeInfo* type = TypeInfo::Find(typeName);
    if (!type || type->name != typeName)
        throw std::logic_error("The registry lists " + typeName + ", but no source registers that class");
    return *type;
}

/// The first described field or property that is a list of the class.
const ValueType& ListOf(const TypeInfo& element)
{
    // Elements are matched by the address of their TypeInfo, not by name, and `info` is tested
    // before it is called.
    for (const TypeInfo* type : TypeInfo::All()) {
        for (const Engine::Member* member : type->Members()) {
            const ValueType* value = member->type;
            if (value && value->kind == ValueType::Kind::List && value->element().info &&
                &value->element().info() == &element)
                return *value;
        }
    }
    throw std::logic_error("The registry lists a list of " + element.name + ", but no described member is one");
}

} // namespace

// In a module with the prefix "A.", opening "B" registers "A.B" and returns a module with the
// prefix "A.B."; this one keeps its own, so siblings can be opened from it.
ScriptModule ScriptModule::Open(const std::string& name) const
{
    _state.RegisterModule(_prefix + name);
    ScriptModule inner = *this;
    inner._prefix += name + ".";
    return inner;
}

void ScriptModule::Class(const std::string& scriptName, const std::string& typeName) const
{
    _state.RegisterClass(_prefix + scriptName, ClassNamed(typeName));
}

void ScriptModule::Classes(Names names) const
{
    // The prefix serves twice: under "A.", the name "B" is looked up as the class "A.B" and
    // registered at the same path.
    for (const char* name : names)
        Class(name, _prefix + name);
}

void ScriptModule::EngineClasses(std::initializer_list<EngineClass> classes) const
{
    for (const EngineClass& entry : classes)
        Class(entry.scriptName, std::string("Engine.") + entry.className);
}

void ScriptModule::Preload(const std::string& scriptName, const std::string& typeName) const
{
    _state.PreloadClass(_prefix + scriptName, ClassNamed(typeName));
}

void ScriptModule::Callbacks(Names names, const std::string& prefix) const
{
    for (const char* name : names)
        _state.RegisterCallbackType(_prefix + prefix + name);
}

void ScriptModule::ListsOf(Names typeNames) const
{
    for (const char* typeName : typeNames) {
        // Needs the whole registered name, because the module's prefix is not applied to the
        // lookup.
        const TypeInfo& element = ClassNamed(typeName);
        _state.RegisterContainer(_prefix + "List_" + std::string(element.ShortName()), ListOf(element));
    }
}
