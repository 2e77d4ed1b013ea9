#pragma once

#include "engine/script/LuaState.h"

/// One table of the scripts' module tree, while it is being filled. Classes are found by their registered names, so the
/// registry includes none of them; a name that nothing has registered is an error.
class ScriptModule {
public:
    using Names = std::initializer_list<const char*>;

    /// A class of the engine layer, under its own name or another.
    struct EngineClass {
        EngineClass(const char* name) : EngineClass(name, name) {}
        EngineClass(const char* scriptName, const char* className) : scriptName(scriptName), className(className) {}

        const char* scriptName;
        const char* className;
    };

    /// The global module.
    explicit ScriptModule(Engine::LuaState& state) : _state(state) {}

    ScriptModule Open(const std::string& name) const;

    void Class(const std::string& scriptName, const std::string& typeName) const;
    /// Of the C++ namespace that this module is named after.
    void Classes(Names names) const;
    void EngineClasses(std::initializer_list<EngineClass> classes) const;
    /// Registered when a script requires that name.
    void Preload(const std::string& scriptName, const std::string& typeName) const;
    void Callbacks(Names names, const std::string& prefix = "") const;
    template <class T>
    void Container(const std::string& name) const
    {
        _state.RegisterContainer(_prefix + name, Engine::ValueTypeOf<T>());
    }
    /// "List_<class>" for each class: the list type that some described member has for it.
    void ListsOf(Names typeNames) const;

private:
    Engine::LuaState& _state;
    std::string _prefix; ///< The dotted path with its closing dot; empty for the global module.
};
