#pragma once

#include <string>

namespace Engine {

template <class T>
class Type;

/// Stored key-value settings, in the data folder. A key read as another type than it was set counts as missing.
class Preferences {
public:
    static void Describe(Type<Preferences>& type);

    static int GetInt(const std::string& key, int fallback = 0);
    static float GetFloat(const std::string& key, float fallback = 0);
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    /// Also done on pause and quit. A failure is logged.
    static void Save();
};

} // namespace Engine
