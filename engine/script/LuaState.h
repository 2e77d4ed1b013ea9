#pragma once

#include "engine/script/LuaValue.h"

#include <memory>

struct lua_State;

namespace Engine {

class Component;

/// Where a state gets its scripts from.
struct ScriptSource {
    /// The script's bytes, or none. `require` asks with its dots turned into slashes.
    std::function<std::optional<Bytes>(const std::string& name)> read;
    /// Optional: the lines that follow "cannot open ...".
    std::function<std::string(const std::string& name)> describeMiss = {};
    /// Optional: the chunk's name without its "@"; by default the script's name.
    std::function<std::string(const std::string& name)> chunkName = {};
};

/// A Lua interpreter with the standard libraries and the binding to described types. It must be closed.
class LuaState : public Object {
public:
    /// The folder of the binding's runtime script, "runtime". A source that has it overrides the built-in one.
    static constexpr const char* BindingFolder = "bind";

    LuaState();
    ~LuaState() override;

    void SetSource(ScriptSource source);
    /// pb, lpeg, bit, lfs and struct; the preloaders socket.core and mime.core; cjson and cjson.safe.
    void OpenNativeModules();

    // What scripts can see. `path` is dotted from the global table; tables on the way are made, and one that exists is
    // reused, so that a class and a module of one name are one table.

    void RegisterModule(std::string_view path);
    /// A class or an enumeration. Its objects show the members of all its bases; an object of an unregistered class
    /// shows those of its nearest registered base.
    void RegisterClass(std::string_view path, const TypeInfo& type);
    /// Registered when a script requires `path`.
    void PreloadClass(std::string_view path, const TypeInfo& type);
    /// List<T> or Dictionary<K, V>: `path()` makes an empty one.
    void RegisterContainer(std::string_view path, const ValueType& type);
    /// `path(function[, self])` makes a callback. Plain functions are accepted everywhere too.
    void RegisterCallbackType(std::string_view path);
    /// Gives scripts `coroutine.start`, `wait`, `step`, `waitPhysics`, `waitEndOfFrame` and `stop`, whose waits run
    /// as sequences of `host`.
    void EnableSequences(Component& host);

    /// Logs "LuaState start" and runs the runtime script.
    void Start();
    /// Adds the component that raises the script events UpdateBeat, LateUpdateBeat and FixedUpdateBeat.
    Ref<Component> AddLooper(class SceneObject& object);
    /// Logs "LuaState destroy" if it was started. From now on the state and its values test as absent. Inside a call
    /// from Lua, the interpreter itself goes when that call is over.
    void Close();

    /// These throw LuaError.
    void DoFile(const std::string& name);
    void DoString(std::string_view code, const std::string& chunkName = "LuaState");
    /// Runs a chunk and converts its first result.
    template <class Result>
    Result Evaluate(std::string_view code)
    {
        return Compile(code, "LuaState").Call<Result>();
    }
    LuaFunction Compile(std::string_view code, const std::string& chunkName);

    /// By dotted name, without metamethods; unset when missing. While an earlier answer for that name is held, the
    /// same is given again. Allocates nothing after the first time.
    LuaFunction GetFunction(std::string_view name);
    LuaTable Globals();
    LuaTable NewTable();
    void CollectGarbage();
    /// How many Lua values C++ holds.
    int ReferenceCount() const;

    /// The binding's own data; see Binding.h.
    struct Binding;
    Binding& GetBinding() const { return *_binding; }

private:
    void TearDown() override { Close(); }

    std::unique_ptr<Binding> _binding;
};

} // namespace Engine
