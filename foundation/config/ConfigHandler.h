#pragma once

#include "engine/core/types/TypeInfo.h"

/// A key=value text file, held in the order in which its keys first appear.
class ConfigHandler : public Engine::Object {
public:
    static void Describe(Engine::Type<ConfigHandler>& type);

    /// The package's app.txt, overridden key by key by the data folder's. `overridden` tells whether that one exists.
    static Ref<ConfigHandler> OpenAppConfig(bool* overridden = nullptr);

    /// Both start afresh and remember the name for Flush. False for a missing or empty file.
    bool Open(const std::string& fileName);
    bool OpenFromPackage(const std::string& fileName);
    /// Both merge over what is already held.
    bool OpenFromMemory(Engine::ByteSpan memory);
    bool OpenFromMemory(std::string_view content);
    void Clear();

    std::string ReadValue(const std::string& key, const std::string& defaultv) const;
    bool HasKey(const std::string& key) const { return _dict.Find(key) != nullptr; }
    /// Both rewrite the file unless `onlyRecord`. Errors are logged, not thrown.
    void WriteValue(const std::string& key, const Engine::Any& value, bool onlyRecord = false);
    void RemoveKey(const std::string& key, bool onlyRecord = false);
    void Flush() const;
    /// Writes the other handler's entries to this handler's file. Neither changes in memory.
    void Copy(const ConfigHandler& config) const;

private:
    Engine::OrderedMap<std::string, std::string> _dict;
    std::string _fileName;
};
