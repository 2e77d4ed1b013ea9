#include "engine/ui/text/FontFace.h"

#include <algorithm>
#include <filesystem>
#include <optional>

namespace Engine {

namespace {

namespace fs = std::filesystem;

constexpr const char* FontFolders[] = {"/usr/share/fonts", "/usr/local/share/fonts", "/system/fonts"};
/// Tried first, so that a text looks the same whatever else is installed.
constexpr std::string_view PreferredFiles[] = {"DejaVuSans.ttf", "Loma.otf", "wqy-microhei.ttc"};

struct InstalledFont {
    fs::path path;
    std::optional<std::shared_ptr<FontFace>> face; ///< Once it has been opened.
};

bool IsFontFile(const fs::path& path)
{
    return path.extension() == ".ttf" || path.extension() == ".otf" || path.extension() == ".ttc";
}

/// After the preferred files the shortest names, since a variant's name is its regular font's with more added.
auto Rank(const InstalledFont& font)
{
    const std::string name = font.path.filename();
    return std::tuple(std::find(std::begin(PreferredFiles), std::end(PreferredFiles), name), name.size(), font.path);
}

std::vector<InstalledFont> FindInstalledFonts()
{
    std::vector<InstalledFont> fonts;
    for (const char* folder : FontFolders) {
        std::error_code error;
        for (fs::recursive_directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
            if (IsFontFile(entry->path()))
                fonts.push_back({entry->path()});
    }
    std::sort(fonts.begin(), fonts.end(), [](const auto& a, const auto& b) { return Rank(a) < Rank(b); });
    return fonts;
}

} // namespace

std::shared_ptr<FontFace> FontFace::SystemFaceFor(char32_t character)
{
    static std::vector<InstalledFont> fonts = FindInstalledFonts();
    for (InstalledFont& font : fonts) {
        if (!font.face)
            font.face = FromFile(font.path);
        if (*font.face && (*font.face)->Has(character))
            return *font.face;
    }
    return nullptr;
}

} // namespace Engine
