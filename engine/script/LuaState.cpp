/*
 * Creates a Lua interpreter, gives it libraries and scripts, and exposes described C++ types to
 * them. Its data sits in one Binding, which the script-loading functions receive as an upvalue and
 * the C++ methods reach through an Entry that picks the running Lua thread and restores its stack.
 * Script files come through the source's callbacks. The constructor leaves the traceback handler
 * and the box table in the two lowest stack slots, which outermost calls count on. Closing during
 * a call only marks the state, and the last Entry to end shuts the interpreter.
 */
#include "engine/script/LuaState.h"

#include "engine/core/Log.h"
#include "engine/script/Binding.h"

extern "C" {
int luaopen_cjson(lua_State*);
int luaopen_cjson_safe(lua_State*);
int luaopen_lpeg(lua_State*);
int luaopen_lfs(lua_State*);
int luaopen_socket_core(lua_State*);
int luaopen_mime_core(lua_State*);
}

namespace Engine {

using namespace Script;

namespace {

constexpr const char* BuiltInRuntime =
#include "engine/script/runtime.lua.inc"
    ;

// Message handler for protected calls, with the error value at index 1. A value that is neither
// string nor number goes through its __tostring, and failing that is described by its type.
int AddTraceback(lua_State* L)
{
    if (!lua_isstring(L, 1) && !luaL_callmeta(L, 1, "__tostring"))
        lua_pushfstring(L, "A script raised a %s as its error", luaL_typename(L, 1));
    // An error that comes back through C++ has the deepest traceback already.
    if (const char* message = lua_tostring(L, -1);
        message && std::string_view(message).find("\nstack traceback:") == std::string_view::npos)
        luaL_traceback(L, L, message, 1);
    return 1;
}

// Leaves the compiled chunk on top of the stack without running it; a syntax error throws.
void LoadChunk(lua_State* L, std::string_view code, const std::string& chunkName)
{
    if (luaL_loadbuffer(L, code.data(), code.size(), chunkName.c_str()) != 0)
        throw LuaError(lua_tostring(L, -1));
}

/// Pushes the script's chunk; false when there is no such script.
bool LoadScript(Binding& binding, lua_State* L, const std::string& name)
{
    const std::optional<Bytes> bytes = binding.source.read ? binding.source.read(name) : std::nullopt;
    if (bytes)
        LoadChunk(L, AsText(*bytes), "@" + (binding.source.chunkName ? binding.source.chunkName(name) : name));
    return bytes.has_value();
}

std::string DescribeMiss(Binding& binding, const std::string& name)
{
    return binding.source.describeMiss ? binding.source.describeMiss(name) : "";
}

void RequireScript(Binding& binding, lua_State* L, const std::string& name)
{
    if (!LoadScript(binding, L, name))
        throw LuaError("cannot open " + name + ": No such file or directory" + DescribeMiss(binding, name));
}

int SearchForModule(lua_State* L)
{
    std::string_view module = luaL_checkstring(L, 1);
    // The suffix has to go before dots become slashes: battle.rules.lua turns into battle/rules,
    // where the other order would give battle/rules/lua.
    if (module.ends_with(".lua"))
        module.remove_suffix(4);
    const std::string name = Strings::Replace(module, ".", "/");
    // A string in place of a loader tells require that nothing was found, and is added to its
    // error message.
    if (!LoadScript(Upvalue<Binding>(L), L, name))
        lua_pushstring(L, DescribeMiss(Upvalue<Binding>(L), name).c_str());
    return 1;
}

int LoadFileFromScript(lua_State* L)
{
    const char* name = luaL_checkstring(L, 1);
    try {
        RequireScript(Upvalue<Binding>(L), L, name);
        return 1;
    } catch (const LuaError& error) {
        lua_pushnil(L);
        lua_pushstring(L, error.what());
        return 2;
    }
}

int DoFileFromScript(lua_State* L)
{
    // With exactly one slot below the chunk, its results can be counted: three results make the
    // top 4, so 3 are returned.
    lua_settop(L, 1);
    RequireScript(Upvalue<Binding>(L), L, luaL_checkstring(L, 1));
    lua_call(L, 0, LUA_MULTRET);
    return lua_gettop(L) - 1;
}

/// Scripts come from the source alone: never from the working folder, and no native library does.
void RouteScriptLoading(Binding& binding, lua_State* L)
{
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "loaders");
    lua_pushlightuserdata(L, &binding);
    lua_pushcclosure(L, Protected<SearchForModule>, 1);
    // Slot 1, the package.preload searcher, stays, and PreloadClass depends on it. require stops
    // at the first nil, so with 3 and 4 cleared it asks only these two.
    lua_rawseti(L, -2, 2);
    for (const int nativeLoader : {4, 3}) {
        lua_pushnil(L);
        lua_rawseti(L, -2, nativeLoader);
    }
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    SetFunction(L, "loadfile", Protected<LoadFileFromScript>, &binding);
    SetFunction(L, "dofile", Protected<DoFileFromScript>, &binding);
    lua_pop(L, 3);
}

/// Pushes the table at a dotted path, making what is missing.
void OpenPath(lua_State* L, std::string_view path)
{
    // The top is the table reached so far: for package.preload the globals, then package, then
    // preload. An empty path stays at the globals.
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    for (const std::string& part : path.empty() ? std::vector<std::string>() : Strings::Split(path, '.')) {
        lua_pushstring(L, part.c_str());
        lua_rawget(L, -2);
        // A value that is not a table is replaced too, not only a missing one.
        if (!lua_istable(L, -1)) {
            lua_pop(L, 1);
            lua_newtable(L);
            lua_pushstring(L, part.c_str());
            lua_pushvalue(L, -2);
            lua_rawset(L, -4);
        }
        lua_remove(L, -2);
    }
}

/// Pushes the value at a dotted name, or nil.
void PushNamed(lua_State* L, std::string_view name)
{
    // The search starts at the second character, so a name whose one dot comes first is looked up
    // whole as a single global.
    const bool dotted = name.find('.', 1) != name.npos;
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    for (;;) {
        const std::size_t dot = dotted ? name.find('.') : name.npos;
        lua_pushlstring(L, name.data(), std::min(dot, name.size()));
        lua_rawget(L, -2);
        if (dot == name.npos)
            return;
        // Tables passed on the way stay below the result, so the caller's Entry has to clear them.
        if (!lua_istable(L, -1))
            return lua_pushnil(L);
        name.remove_prefix(dot + 1);
    }
}

int RegisterOnRequire(lua_State* L)
{
    // require passes the module's name, which is also the dotted path of the class table. That
    // table is returned and becomes the result of require.
    OpenPath(L, luaL_checkstring(L, 1));
    BindClassTable(Upvalue<ClassBinding>(L), L);
    UpdateBoxClasses(Upvalue<ClassBinding>(L).binding, L);
    return 1;
}

int MakeContainer(lua_State* L)
{
    const auto& type = Upvalue<const ValueType>(L, 2);
    Push(Upvalue<Binding>(L), L, type, Any(type, nullptr).Data());
    return 1;
}

int MakeCallback(lua_State* L)
{
    luaL_checktype(L, 1, LUA_TFUNCTION);
    if (lua_isnoneornil(L, 2)) {
        // Drops an explicit nil self and anything after it, so that the function is on top and
        // gets returned.
        lua_settop(L, 1);
        return 1;
    }
    luaL_checktype(L, 2, LUA_TTABLE);
    lua_createtable(L, 2, 0);
    for (const int index : {1, 2}) {
        lua_pushvalue(L, index);
        lua_rawseti(L, -2, index);
    }
    PushSlot(L, Upvalue<Binding>(L).MetatableOf(Kind::Callback));
    lua_setmetatable(L, -2);
    return 1;
}

int Collect(lua_State* L)
{
    lua_gc(L, LUA_GCCOLLECT, 0);
    return 0;
}

void OpenModule(Entry& entry, const char* name, lua_CFunction open, bool asGlobal)
{
    lua_State* L = entry.L;
    // This table is package.loaded, so a later require finds the module without a loader. The
    // entry must have had BeginCall, as its Call needs the handler.
    lua_getfield(L, LUA_REGISTRYINDEX, "_LOADED");
    lua_pushcfunction(L, open);
    lua_pushstring(L, name);
    entry.Call(1, 1);
    if (asGlobal) {
        lua_pushvalue(L, -1);
        lua_setglobal(L, name);
    }
    lua_setfield(L, -2, name);
    lua_pop(L, 1);
}

} // namespace

void LuaState::Binding::PushCallSupport(lua_State* on) const
{
    // The order matters: Entry takes the handler's slot plus one as the box table.
    PushSlot(on, tracebackHandler);
    PushSlot(on, boxes);
}

lua_State* LuaState::Binding::Running() const
{
    if (depth == 0)
        return L;
    // A coroutine has its own lua_State, and a call made while it runs has to use that one. The
    // nearest caller belonging to this interpreter wins; those of other interpreters are passed
    // over.
    for (const Caller* caller = Caller::Innermost(); caller; caller = caller->Outer()) {
        if (caller->L == L)
            return L;
        lua_pushvalue(caller->L, LUA_REGISTRYINDEX);
        // Coroutines share the registry of their interpreter, so its address tells whose thread
        // this is.
        const bool ours = lua_topointer(caller->L, -1) == registry;
        lua_pop(caller->L, 1);
        if (ours)
            return caller->L;
    }
    return L;
}

void LuaState::Binding::Shut()
{
    // The cached references go while the interpreter is still there to release their registry
    // slots.
    functions.clear();
    source = {};
    sequenceHost = nullptr;
    // L is null before lua_close starts, so a reference destroyed by a finalizer meanwhile skips
    // its registry slot. A second Shut finds nothing to close.
    if (L)
        lua_close(std::exchange(L, nullptr));
}

LuaState::LuaState() : _binding(new Binding{*this, luaL_newstate()})
{
    lua_State* L = _binding->L;
    if (!L)
        throw std::bad_alloc();
    lua_pushvalue(L, LUA_REGISTRYINDEX);
    _binding->registry = lua_topointer(L, -1);
    lua_pop(L, 1);
    luaL_openlibs(L);
    lua_pushcfunction(L, AddTraceback);
    _binding->tracebackHandler = luaL_ref(L, LUA_REGISTRYINDEX);
    lua_newtable(L);
    _binding->anchors = luaL_ref(L, LUA_REGISTRYINDEX);

    // The box table has weak values: an entry vanishes once nothing else in Lua holds its value.
    lua_newtable(L);
    lua_newtable(L);
    lua_pushliteral(L, "v");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
    _binding->boxes = luaL_ref(L, LUA_REGISTRYINDEX);

    CreateValueMetatables(*_binding, L);
    CreateObjectMetatable(*_binding, L);
    CreateContainerMetatables(*_binding, L);
    RouteScriptLoading(*_binding, L);
    // The stack must be empty here, so that these land in slots 1 and 2, where outermost calls
    // expect them.
    _binding->PushCallSupport(L);
}

LuaState::~LuaState()
{
    _binding->Shut();
}

void LuaState::SetSource(ScriptSource source)
{
    _binding->source = std::move(source);
}

void LuaState::OpenNativeModules()
{
    Entry entry(*_binding);
    entry.BeginCall();
    OpenModule(entry, "pb", OpenProtobuf, true);
    OpenModule(entry, "lpeg", luaopen_lpeg, true);
    // "bit" is among the interpreter's own libraries.
    OpenModule(entry, "lfs", luaopen_lfs, true);
    OpenModule(entry, "struct", OpenStruct, true);
    OpenPath(entry.L, "package.preload");
    SetFunction(entry.L, "socket.core", luaopen_socket_core);
    SetFunction(entry.L, "mime.core", luaopen_mime_core);
    OpenModule(entry, "cjson", luaopen_cjson, false);
    OpenModule(entry, "cjson.safe", luaopen_cjson_safe, false);
}

void LuaState::RegisterModule(std::string_view path)
{
    OpenPath(Entry(*_binding).L, path);
}

void LuaState::RegisterClass(std::string_view path, const TypeInfo& type)
{
    const Entry entry(*_binding);
    OpenPath(entry.L, path);
    BindClassTable(_binding->ClassOf(type), entry.L);
}

void LuaState::PreloadClass(std::string_view path, const TypeInfo& type)
{
    const Entry entry(*_binding);
    OpenPath(entry.L, "package.preload");
    // The whole dotted path is one key here, since require looks a module up in package.preload by
    // its full name.
    SetFunction(entry.L, std::string(path).c_str(), Protected<RegisterOnRequire>, &_binding->ClassOf(type));
}

void LuaState::RegisterContainer(std::string_view path, const ValueType& type)
{
    const Entry entry(*_binding);
    lua_State* L = entry.L;
    OpenPath(L, path);
    lua_newtable(L);
    lua_pushlightuserdata(L, _binding.get());
    // Only the address is kept, so the type has to outlive the interpreter.
    lua_pushlightuserdata(L, const_cast<ValueType*>(&type));
    lua_pushcclosure(L, Protected<MakeContainer>, 2);
    lua_pushvalue(L, -1);
    lua_setfield(L, -4, "New");
    lua_setfield(L, -2, "__call");
    lua_setmetatable(L, -2);
}

void LuaState::RegisterCallbackType(std::string_view path)
{
    const Entry entry(*_binding);
    const std::size_t dot = path.rfind('.');
    // UI.Callback splits into UI and Callback. Without a dot, npos + 1 wraps to 0 below, and the
    // whole path becomes a name in the globals.
    OpenPath(entry.L, dot == path.npos ? "" : path.substr(0, dot));
    SetFunction(entry.L, std::string(path.substr(dot + 1)).c_str(), MakeCallback, _binding.get());
}

void LuaState::EnableSequences(Component& host)
{
    _binding->sequenceHost = host;
}

void LuaState::Start()
{
    Log::Info("LuaState start");
    Entry entry(*_binding);
    _binding->started = true;
    const std::string name = std::string(BindingFolder) + "/runtime";
    entry.BeginCall();
    // Only a missing script brings in the built-in one; an override with a syntax error throws.
    if (!LoadScript(*_binding, entry.L, name))
        LoadChunk(entry.L, BuiltInRuntime, "@" + name);
    lua_newtable(entry.L);
    AddRuntimeSupport(*_binding, entry.L);
    entry.Call(1, 0);
}

void LuaState::Close()
{
    if (IsDestroyed())
        return;
    if (_binding->started)
        Log::Info("LuaState destroy");
    // Marking comes first, so that values already test as unset while the interpreter shuts.
    // Inside a call, the outermost Entry shuts it on the way out.
    MarkDestroyed();
    if (_binding->depth == 0)
        _binding->Shut();
}

void LuaState::DoFile(const std::string& name)
{
    Entry entry(*_binding);
    entry.BeginCall();
    RequireScript(*_binding, entry.L, name);
    entry.Call(0, 0);
}

void LuaState::DoString(std::string_view code, const std::string& chunkName)
{
    Entry entry(*_binding);
    entry.BeginCall();
    LoadChunk(entry.L, code, chunkName);
    entry.Call(0, 0);
}

LuaFunction LuaState::Compile(std::string_view code, const std::string& chunkName)
{
    const Entry entry(*_binding);
    LoadChunk(entry.L, code, chunkName);
    return LuaFunction(New<LuaReference>(*_binding, entry.L, -1));
}

LuaFunction LuaState::GetFunction(std::string_view name)
{
    if (IsDestroyed())
        return {};
    const auto cached = _binding->functions.find(name);
    const bool isKnown = cached != _binding->functions.end();
    // A count above 1 means that someone besides the cache holds the function, so its slot must
    // not change, even if the global was reassigned.
    if (isKnown && cached->second->HandleCount() > 1)
        return LuaFunction(cached->second);

    const Entry entry(*_binding);
    PushNamed(entry.L, name);
    if (!lua_isfunction(entry.L, -1))
        return {};
    if (!isKnown)
        return LuaFunction(_binding->functions[std::string(name)] = New<LuaReference>(*_binding, entry.L, -1));
    // Nobody else holds the reference, so its registry slot takes the function found now and the
    // same object is reused.
    lua_rawseti(entry.L, LUA_REGISTRYINDEX, cached->second->slot);
    return LuaFunction(cached->second);
}

LuaTable LuaState::Globals()
{
    const Entry entry(*_binding);
    return LuaTable(New<LuaReference>(*_binding, entry.L, LUA_GLOBALSINDEX));
}

LuaTable LuaState::NewTable()
{
    const Entry entry(*_binding);
    lua_newtable(entry.L);
    return LuaTable(New<LuaReference>(*_binding, entry.L, -1));
}

void LuaState::CollectGarbage()
{
    Entry entry(*_binding);
    entry.BeginCall();
    lua_pushcfunction(entry.L, Collect);
    entry.Call(0, 0);
}

int LuaState::ReferenceCount() const
{
    return _binding->references;
}

} // namespace Engine
