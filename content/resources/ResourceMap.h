#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

/// The three resource maps. Scripts give these numbers.
namespace ResType {
inline constexpr int Sprite = 1; ///< Textures too.
inline constexpr int Prefab = 2;
inline constexpr int Object = 3; ///< Everything else, scenes included.
inline constexpr int All[] = {Sprite, Prefab, Object};

constexpr bool IsValid(int resType)
{
    return resType >= Sprite && resType <= Object;
}
/// "sprite", "prefab" or "obj".
const char* Name(int resType);
} // namespace ResType

/// Which bundle holds the asset of each resource key.
class ResourceMap {
public:
    struct Entry {
        std::string abName;
        std::string path; ///< Only tested for presence: without one the key loads nothing.
    };

    /// Lines of key, bundle and path, separated by tabs. The first line of a key wins.
    static ResourceMap Parse(std::string_view text);
    static std::string FileName(int resType);

    /// Null when the key is missing.
    const Entry* Find(const std::string& key) const;

private:
    std::unordered_map<std::string, Entry> _entries;
};
