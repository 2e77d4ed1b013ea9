/*
 * Connects Lua states to the script reader and looks up their functions by name. NewState gives a
 * state callbacks for reading a script, explaining a miss and naming a chunk, and they all go to
 * the single LuaFileUtils instance. States therefore share the search paths and the open package:
 * SearchIn adds to the paths for all of them, and Dispose empties both for all of them.
 */
#include "foundation/lua/LuaBridge.h"

#include "engine/core/Reset.h"
#include "foundation/logging/Debugger.h"
#include "foundation/lua/LuaConst.h"
#include "foundation/lua/LuaFileUtils.h"

namespace LuaBridge {
namespace {

constexpr std::string_view MissingFunction = "Lua function {0} not exists";

const Engine::ResetHook reset([] { LuaConst::openLuaDebugger = false; });

/// What errors and tracebacks call the script. Otherwise its file as the author spelt it, where the package knows.
std::string ChunkName(const std::string& name)
{
    const LuaFileUtils& files = LuaFileUtils::Instance();
    // A script that the chosen lookup does not know keeps the name it was asked for by.
    return (LuaConst::openLuaDebugger ? files.FindFile(name) : files.AuthorsPathOf(name)).value_or(name);
}

} // namespace

Ref<Engine::LuaState> NewState()
{
    const Ref<Engine::LuaState> state = New<Engine::LuaState>();
    state->SetSource({
        .read = [](const std::string& name) { return LuaFileUtils::Instance().ReadFile(name); },
        .describeMiss = [](const std::string& name) { return LuaFileUtils::Instance().FindFileError(name); },
        .chunkName = &ChunkName,
    });
    return state;
}

std::string BindingFolderIn(const std::string& folder)
{
    return folder + "/" + Engine::LuaState::BindingFolder;
}

void SearchIn(const std::string& folder)
{
    LuaFileUtils::Instance().AddSearchPath(folder);
    // Paths are tried in order, so on disk a script in the folder itself hides one of the same
    // name in the binding's folder.
    LuaFileUtils::Instance().AddSearchPath(BindingFolderIn(folder));
}

void Dispose(Engine::LuaState& state)
{
    state.Close();
    LuaFileUtils::Instance().Dispose();
}

Engine::LuaFunction Find(const Ref<Engine::LuaState>& state, std::string_view name, bool beLogMiss)
{
    if (!state)
        return {};
    Engine::LuaFunction function = state->GetFunction(name);
    if (!function && beLogMiss)
        Debugger::Log(MissingFunction, name);
    return function;
}

Engine::LuaFunction Require(const Ref<Engine::LuaState>& state, std::string_view name)
{
    // With no state Find logs nothing, but the throw below still reports the function as missing.
    Engine::LuaFunction function = Find(state, name, true);
    if (!function)
        throw Engine::LuaError(Engine::Strings::Format(MissingFunction, name));
    return function;
}

} // namespace LuaBridge
