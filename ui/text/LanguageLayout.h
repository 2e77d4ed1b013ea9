#pragma once

#include "engine/ui/RectTransform.h"

#include <stdexcept>

/// What localised texts and images have in common.
namespace LanguageLayout {

inline constexpr const char* English = "en";
/// The key of the layout that the object had when its records were loaded.
inline constexpr const char* DefaultKey = "default";

/// Whether the current language's content package is installed.
bool IsPackageAvailable();
/// (0, 0) leaves the size as it is.
void ApplySize(const Ref<Engine::RectTransform>& rect, Vector2 size);

/// Throws when the map has that key already.
template <class Record>
void AddRecord(Dictionary<std::string, Ref<Record>>& records, const std::string& key, Ref<Record> record)
{
    if (records.Contains(key))
        throw std::invalid_argument("There are two layout records for \"" + key + "\"");
    records[key] = std::move(record);
}

} // namespace LanguageLayout
