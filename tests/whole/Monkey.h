#pragma once

#include "engine/script/LuaState.h"
#include "tests/whole/Zoo.h"

namespace Testing {

/// Writes and runs one-line scripts that use described members with plausible values and with hostile ones.
class Monkey {
public:
    Monkey(unsigned seed, Engine::LuaState& lua, Engine::Transform& uiRoot);
    ~Monkey();

    /// The described classes that the zoo admits, by name.
    static std::vector<const Engine::TypeInfo*> Classes();

    /// Makes an object of the class. Then uses each member that the class adds to what scripts see, several times and
    /// with frames in between.
    void PlayWith(const Engine::TypeInfo& type);
    /// A small picture of the mess, since frames are not drawn otherwise.
    void DrawFrame();

    int worked = 0;
    int refused = 0;

private:
    void FindClassTables();
    std::vector<const Engine::Member*> MembersToUse(const Engine::TypeInfo& type);
    /// It may close the scripts' state, or set up a shot that spawns more of its own kind in every frame.
    bool HasRuinedTheGame() const;
    /// Some member of the object in play or of any other, also from inside the game's calls to the scripts.
    void Meddle();
    void Use(const Engine::TypeInfo& type, const Engine::Member& member, const Ref<Engine::Object>& object);
    void Run(const std::string& code);
    void RunFrame();
    void MoveFinger();

    // These answer Lua source.
    std::string Access(const std::string& place, const Engine::Member& member);
    std::string Arguments(const Engine::Member& member);
    std::string Value(const Engine::ValueType& type, int depth = 0);
    std::string Number(bool whole);
    std::string Tuple(const char* name, int size);
    std::string Text();
    std::string Instance(const Engine::TypeInfo& type);
    std::string Table(const Engine::ValueType& type, int depth);

    Dice _dice;
    Ref<Engine::LuaState> _lua;
    Zoo _zoo;
    std::unordered_map<const Engine::TypeInfo*, std::string> _classTables;
    Ref<Engine::Object> _inPlay;
    std::size_t _mostObjects = Engine::Object::LiveCount() + 40'000;
    int _hostility = 0; ///< The percentage of hostile values.
    int _meddlingLeft = 0;
    int _nesting = 0;
    bool _touching = false;
};

} // namespace Testing
