#pragma once

#include "engine/Engine.h"
#include "engine/script/LuaValue.h"
#include "tests/whole/Dice.h"

namespace Testing {

/// The objects that the monkey plays with, which Lua has as `o[1]`, `o[2]`...
class Zoo {
public:
    /// New objects go on a screen under `uiRoot`, or into the world if they belong to the battle.
    Zoo(Dice& dice, Engine::LuaTable table, Engine::Transform& uiRoot);

    /// False for the classes that reach files, the network or the system, and for those that run the scripts.
    static bool Admits(const Engine::TypeInfo& type);
    /// The same for a member, which must also be one for scripts.
    static bool Admits(const Engine::Member& member);

    /// Takes in an object and whatever its described fields lead to.
    void Add(const Ref<Engine::Object>& object);
    void AddScenes();
    /// A new object of the class or of a subclass, whose empty template fields are filled with parts and assets that
    /// fit. Null when none can be made.
    Ref<Engine::Object> Breed(const Engine::TypeInfo& type);
    /// A live one, bred if need be; null when none can be had.
    Ref<Engine::Object> Live(const Engine::TypeInfo& type);
    Ref<Engine::Object> Destroyed(const Engine::TypeInfo& type);
    Ref<Engine::Object> AnyLive();
    bool Has(Engine::Object& object) const { return _numbers.contains(&object); }
    /// Its expression in Lua, with its class as a comment; "nil" for one that the zoo does not have.
    std::string NameOf(const Ref<Engine::Object>& object) const;

private:
    Ref<Engine::Object> Find(const Engine::TypeInfo& type, bool live);
    void AddValue(const Engine::ValueType& type, const void* value);
    Ref<Engine::Object> Make(const Engine::TypeInfo& type, const Ref<Engine::Transform>& parent, int depth);
    Ref<Engine::Object> MakePart(const Engine::TypeInfo& type, const Ref<Engine::Transform>& parent, int depth);
    void Furnish(Engine::Object& object, const Ref<Engine::Transform>& parent, int depth);
    void Fill(const Engine::ValueType& type, void* value, const Ref<Engine::Transform>& parent, int depth);

    Dice& _dice;
    Engine::LuaTable _table;
    Ref<Engine::Transform> _screen;
    std::vector<Ref<Engine::Object>> _objects;
    std::unordered_map<Engine::Object*, int> _numbers;
};

} // namespace Testing
