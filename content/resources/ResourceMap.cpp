/*
 * Reads the tab-separated text that says which bundle holds a resource key, and answers lookups in
 * it.
 */
#include "content/resources/ResourceMap.h"

#include "engine/core/Strings.h"

#include <array>

namespace Strings = Engine::Strings;

const char* ResType::Name(int resType)
{
    static constexpr std::array resTypeName = {"sprite", "prefab", "obj"};
    // Type 1 gives index 0, "sprite"; a number outside 1 to 3 makes at() throw.
    return resTypeName.at(resType - Sprite);
}

ResourceMap ResourceMap::Parse(std::string_view text)
{
    ResourceMap map;
    for (const std::string& line : Strings::Split(Strings::Replace(text, "\r\n", "\n"), '\n')) {
        const std::vector<std::string> fields = Strings::Split(line, '\t');
        // A line without a second field is skipped; with two fields, or more than three, the path
        // stays empty.
        if (fields.size() >= 2)
            map._entries.try_emplace(fields[0], Entry{fields[1], fields.size() == 3 ? fields[2] : ""});
    }
    return map;
}

std::string ResourceMap::FileName(int resType)
{
    return std::string("resmap_") + ResType::Name(resType) + ".txt";
}

const ResourceMap::Entry* ResourceMap::Find(const std::string& key) const
{
    const auto found = _entries.find(key);
    return found == _entries.end() ? nullptr : &found->second;
}
