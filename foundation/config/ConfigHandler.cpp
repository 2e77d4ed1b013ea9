/*
 * Keeps "key=value" text as a dictionary in memory and writes it back to a file. Opening a file or
 * a package entry clears the dictionary first, while text from memory is merged over what is
 * there, which is how a saved app.txt overrides the packaged one. Edits go to the path of the last
 * open, at once or on a later Flush.
 */
#include "foundation/config/ConfigHandler.h"

#include "engine/Engine.h"
#include "foundation/config/AppConst.h"
#include "foundation/files/FileUtil.h"
#include "foundation/files/StringUtil.h"

ENGINE_TYPE(ConfigHandler);

void ConfigHandler::Describe(Engine::Type<ConfigHandler>& type)
{
    type.Constructor<>()
        .Method("Open", &ConfigHandler::Open)
        .Method("OpenFromPackage", &ConfigHandler::OpenFromPackage)
        .Method("OpenFromMemory", Engine::Overload<std::string_view>(&ConfigHandler::OpenFromMemory))
        .Method("Clear", &ConfigHandler::Clear)
        .Method("ReadValue", &ConfigHandler::ReadValue)
        .Method("WriteValue", &ConfigHandler::WriteValue, Engine::Defaults(false))
        .Method("RemoveKey", &ConfigHandler::RemoveKey, Engine::Defaults(false))
        .Method("Flush", &ConfigHandler::Flush)
        .Method("Copy", &ConfigHandler::Copy);
}

// The saved copy wins key by key: "SDKMode=1" and "Track=ob" in the package under a saved
// "SDKMode=0" give 0 and "ob". AppConst::Prepare must have run, as it sets the package path.
Ref<ConfigHandler> ConfigHandler::OpenAppConfig(bool* overridden)
{
    const char* const fileName = "app.txt";
    const Ref<ConfigHandler> config = New<ConfigHandler>();
    config->OpenFromPackage(fileName);
    const std::optional<Engine::Bytes> overrides = FileUtil::GetDataFromPersist(fileName);
    if (overrides)
        config->OpenFromMemory(*overrides);
    if (overridden)
        *overridden = overrides.has_value();
    return config;
}

// Empties the dictionary before reading, so a failed open leaves no old entries behind.
bool ConfigHandler::Open(const std::string& fileName)
{
    Clear();
    _fileName = fileName;
    const std::optional<Engine::Bytes> bytes = FileUtil::GetDataFromFile(_fileName);
    return bytes && OpenFromMemory(*bytes);
}

bool ConfigHandler::OpenFromPackage(const std::string& fileName)
{
    Clear();
    _fileName = AppConst::packagePath + fileName;
    const std::optional<Engine::Bytes> bytes = FileUtil::GetDataFromWWW(_fileName);
    return bytes && OpenFromMemory(*bytes);
}

bool ConfigHandler::OpenFromMemory(Engine::ByteSpan memory)
{
    return OpenFromMemory(Engine::AsText(memory));
}

// A repeated key keeps its last value. The result tells whether there were lines, not whether one
// held a setting.
bool ConfigHandler::OpenFromMemory(std::string_view content)
{
    const std::vector<std::string> lines = StringUtil::Lines(content);
    for (const std::string& untrimmed : lines) {
        // Only the whole line is trimmed: spaces beside the "=" belong to the key and the value.
        const std::string_view line = Engine::Strings::Trim(untrimmed);
        if (line.empty() || line.front() == '#')
            continue;
        // Splits at the first "=", so "a=b=c" gives "a" the value "b=c". A line such as "flag"
        // becomes a key with an empty value, for which ReadValue returns "" and not the default.
        const std::size_t equals = line.find('=');
        if (equals == 0 || equals == std::string_view::npos)
            _dict[std::string(line)].clear();
        else
            _dict[std::string(line.substr(0, equals))] = line.substr(equals + 1);
    }
    return !lines.empty();
}

void ConfigHandler::Clear()
{
    _dict.Clear();
}

std::string ConfigHandler::ReadValue(const std::string& key, const std::string& defaultv) const
{
    const std::string* value = _dict.Find(key);
    return value ? *value : defaultv;
}

// Nil leaves the old value in place. Use onlyRecord to gather several changes for one Flush.
void ConfigHandler::WriteValue(const std::string& key, const Engine::Any& value, bool onlyRecord)
{
    if (value.IsNil()) {
        Engine::Log::Error("user.txt：no value was given for " + key);
        return;
    }
    _dict[key] = Engine::Strings::ToString(value.ToArgument());
    if (!onlyRecord)
        Flush();
}

void ConfigHandler::RemoveKey(const std::string& key, bool onlyRecord)
{
    _dict.Remove(key);
    if (!onlyRecord)
        Flush();
}

void ConfigHandler::Flush() const
{
    Copy(*this);
}

// Writes the entries of `config` to this object's file, without changing this object's own
// entries. Comments in a loaded file are lost, as only keys and values are stored.
void ConfigHandler::Copy(const ConfigHandler& config) const
{
    std::string text;
    for (const auto& [key, value] : config._dict)
        text += key + "=" + value + "\r\n";
    FileUtil::WriteFile(_fileName, text);
}
