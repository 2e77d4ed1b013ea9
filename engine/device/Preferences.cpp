/*
 * Keeps settings as one JSON object in memory, read from disk at first use and written back whole
 * by Save. The getters go through Open and the setters through Change, which also marks the store
 * as changed; Save does nothing without that mark. A reset saves and drops the store, so the next
 * access reads the file again.
 */
#include "engine/device/Preferences.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/core/types/Type.h"
#include "engine/device/Application.h"

#include <nlohmann/json.hpp>

namespace Engine {
namespace {

using Node = nlohmann::json;

struct Store {
    // Kept from loading, so Save writes to the same file even if dataPath has changed since.
    std::string path;
    Node values;
    bool changed = false;
};
std::optional<Store> store;

const ResetHook reset([] {
    Preferences::Save();
    store.reset();
});

Store& Open()
{
    if (!store) {
        const std::string path = Application::dataPath + "/preferences.json";
        // A missing file counts as an empty object. Bad text does not throw but gives a discarded
        // value, which is no object and fails the next check, as a valid "[1]" does.
        Node values = Node::parse(Files::ReadText(path).value_or("{}"), nullptr, false);
        if (!values.is_object()) {
            Log::Warning(path + " is damaged: the preferences start empty");
            values = Node::object();
        }
        store = {path, std::move(values)};
    }
    return *store;
}

Node& Change()
{
    Open().changed = true;
    return store->values;
}

template <class T>
T Get(const std::string& key, const T& fallback, bool (Node::*isKind)() const noexcept)
{
    const auto found = Open().values.find(key);
    // Nothing is converted: a key set as the string "5" gives GetInt its fallback.
    return found != store->values.end() && ((*found).*isKind)() ? found->get<T>() : fallback;
}

} // namespace

ENGINE_TYPE(Preferences);

void Preferences::Describe(Type<Preferences>& type)
{
    type.StaticMethod("GetInt", &GetInt, Defaults(0))
        .StaticMethod("GetFloat", &GetFloat, Defaults(0))
        .StaticMethod("GetString", &GetString, Defaults(""))
        .StaticMethod("SetInt", &SetInt)
        .StaticMethod("SetFloat", &SetFloat)
        .StaticMethod("SetString", &SetString)
        .StaticMethod("HasKey", &HasKey)
        .StaticMethod("DeleteKey", &DeleteKey)
        .StaticMethod("DeleteAll", &DeleteAll)
        .StaticMethod("Save", &Save);
}

int Preferences::GetInt(const std::string& key, int fallback)
{
    return Get(key, fallback, &Node::is_number_integer);
}

float Preferences::GetFloat(const std::string& key, float fallback)
{
    return Get(key, fallback, &Node::is_number_float);
}

std::string Preferences::GetString(const std::string& key, const std::string& fallback)
{
    return Get(key, fallback, &Node::is_string);
}

void Preferences::SetInt(const std::string& key, int value)
{
    Change()[key] = value;
}

void Preferences::SetFloat(const std::string& key, float value)
{
    Change()[key] = value;
}

void Preferences::SetString(const std::string& key, const std::string& value)
{
    Change()[key] = value;
}

bool Preferences::HasKey(const std::string& key)
{
    return Open().values.contains(key);
}

void Preferences::DeleteKey(const std::string& key)
{
    Change().erase(key);
}

void Preferences::DeleteAll()
{
    Change().clear();
}

void Preferences::Save()
{
    if (!store || !store->changed)
        return;
    try {
        // Bytes that are not UTF-8 are replaced, where the default would throw and nothing would
        // be saved.
        Files::Replace(store->path, AsBytes(store->values.dump(1, ' ', false, Node::error_handler_t::replace)));
        // Reached only when the write did not throw. After a failure the mark stays, and the next
        // Save tries again.
        store->changed = false;
    } catch (const std::exception& error) {
        Log::Error(error.what());
    }
}

} // namespace Engine
