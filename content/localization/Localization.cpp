/*
 * Answers text lookups from a cache that is filled through a Lua function, and fetches layout
 * records from Lua afresh on each call. Get formats what GetText finds; GetText tries the cache,
 * then the function that TextFunction looks up. The cache and the function handle are shared
 * static state without a lock, and the reset hook clears both.
 */
#include "content/localization/Localization.h"

#include "engine/Engine.h"
#include "engine/ui/text/Font.h"
#include "foundation/config/AppConst.h"
#include "foundation/logging/Debugger.h"
#include "foundation/lua/LuaManager.h"

namespace {

std::unordered_map<int, std::optional<std::string>> texts;
Engine::LuaFunction getString;
Ref<Engine::LuaState> askedForGetString; ///< A state that lacks the function is not asked, nor its lack logged, again.

const Engine::ResetHook reset([] {
    Localization::isInited = false;
    texts.clear();
    getString = {};
    askedForGetString = nullptr;
});

/// Fetched on first need and kept for the life of the state. A handle from before a restart tests as unset.
const Engine::LuaFunction& TextFunction()
{
    const Ref<Engine::LuaState> state = LuaManager::instance ? LuaManager::instance->lua() : nullptr;
    // Three things must hold for a lookup: no usable handle, a running state, and a state not
    // asked before. A new state after a restart passes the last test, so the function is then
    // looked up again.
    if (!getString && state && !(askedForGetString == state)) {
        askedForGetString = state;
        getString = LuaManager::FindFunction("GetTextData");
    }
    return getString;
}

template <class Params>
List<Ref<Params>> FetchParams(const char* function, int guid)
{
    // Unlike TextFunction, this needs a LuaManager instance to exist.
    const Engine::LuaTable table = LuaManager::instance->Call<Engine::LuaTable>(function, guid);
    List<Ref<Params>> records;
    // Lua sequences start at 1, so a table of 3 is read at 1, 2 and 3. An unset table counts as 0
    // and gives an empty list.
    for (int i = 1, count = table ? table.Length() : 0; i <= count; ++i)
        records.Add(table.Get<Ref<Params>>(i));
    return records;
}

} // namespace

ENGINE_TYPE(Localization);

void Localization::Describe(Engine::Type<Localization>& type)
{
    type.StaticField("isInited", &isInited)
        .StaticMethod("Init", &Init)
        .StaticMethod("Reload", &Reload)
        .StaticMethod("CleartextCache", &CleartextCache)
        .StaticMethod("Get", &Get)
        .StaticMethod("GetLanguageName", &GetLanguageName)
        .StaticMethod("GetSpecialFontName", &GetSpecialFontName)
        .StaticMethod("GetLocalizePkgName", &GetLocalizePkgName)
        .StaticMethod("GetTextParamsData", &GetTextParamsData)
        .StaticMethod("GetImageParamsData", &GetImageParamsData)
        .StaticMethod("GetTextEditor", &GetTextEditor)
        .StaticMethod("GetFontEditor", &GetFontEditor);
}

void Localization::Init()
{
    if (!isInited)
        Reload();
}

void Localization::Reload()
{
    // Drops the cached texts whether or not Init has run, and makes a later Init do nothing.
    isInited = true;
    CleartextCache();
}

void Localization::CleartextCache()
{
    texts.clear();
}

std::optional<std::string> Localization::GetText(int id)
{
    if (const auto cached = texts.find(id); cached != texts.end())
        return cached->second;
    const Engine::LuaFunction& function = TextFunction();
    // Not cached: the update screen may ask before the scripts run.
    if (!function)
        return std::nullopt;
    const auto text = function.Call<std::optional<std::string>>(id);
    // An empty answer is cached too, so an id without a text stays without one until the cache is
    // cleared.
    texts[id] = text;
    return text;
}

std::optional<std::string> Localization::Get(int id, const Engine::Rest<Engine::Any>& args)
{
    if (id <= 0)
        return "";
    const std::optional<std::string> text = GetText(id);
    // Without arguments the text skips the formatter, so any braces in it stay as they are.
    if (!text || args.empty())
        return text;
    // The conversion of the arguments lies inside the try as well, so a failure there also falls
    // back to the unformatted text.
    try {
        std::vector<Engine::Strings::Argument> arguments;
        for (const Engine::Any& value : args)
            arguments.push_back(value.ToArgument());
        return Engine::Strings::FormatWith(*text, arguments);
    } catch (const std::exception& error) {
        Debugger::LogError("{0}，字符串 = {1}，替换个数 = {2}", error.what(), *text, args.size());
        return text;
    }
}

List<Ref<TextParams>> Localization::GetTextParamsData(int guid)
{
    return FetchParams<TextParams>("GetTextParamsData", guid);
}

List<Ref<ImageParams>> Localization::GetImageParamsData(int guid)
{
    Debugger::Log("GetImageParamsData  {0}", guid);
    return FetchParams<ImageParams>("GetImageParamsData", guid);
}

std::string Localization::GetLanguageName(const std::string& originName)
{
    return originName.empty() ? "" : originName + "_" + AppConst::lang;
}

std::string Localization::GetSpecialFontName()
{
    return AppConst::lang + "_font";
}

std::string Localization::GetLocalizePkgName()
{
    return AppConst::LangDLCName();
}
