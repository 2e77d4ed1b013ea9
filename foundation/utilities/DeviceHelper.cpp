/*
 * Derives country, language and a descriptive line from the current device. The locale functions
 * share LocaleParts, which splits the locale anew on each call; the first part is read as the
 * language and the last as the country.
 */
#include "foundation/utilities/DeviceHelper.h"

#include "engine/core/Strings.h"
#include "engine/device/Device.h"
#include "engine/device/Screen.h"

#include <algorithm>

namespace DeviceHelper {
namespace {

namespace Strings = Engine::Strings;

// Codes are compared with lowered text, so they must be in lower case. Chinese is absent because
// GetSystemLanguage handles it before it reads this table.
constexpr std::pair<std::string_view, SystemLanguage> LanguageCodes[] = {
    {"en", SystemLanguage::English},  {"fr", SystemLanguage::French}, {"de", SystemLanguage::German},
    {"ja", SystemLanguage::Japanese}, {"ko", SystemLanguage::Korean}, {"pt", SystemLanguage::Portuguese},
    {"ru", SystemLanguage::Russian},  {"th", SystemLanguage::Thai},   {"tr", SystemLanguage::Turkish},
};
/// The script decides before the region does.
constexpr std::pair<std::string_view, SystemLanguage> ChineseVariants[] = {
    {"hans", SystemLanguage::ChineseSimplified}, {"hant", SystemLanguage::ChineseTraditional},
    {"cn", SystemLanguage::ChineseSimplified},   {"sg", SystemLanguage::ChineseSimplified},
    {"tw", SystemLanguage::ChineseTraditional},  {"hk", SystemLanguage::ChineseTraditional},
    {"mo", SystemLanguage::ChineseTraditional},
};

/// "zh-Hant_TW.UTF-8" gives "zh", "hant" and "tw".
std::vector<std::string> LocaleParts()
{
    const std::string& locale = Engine::Device::Current().locale;
    // Without a "." or "@" the search gives npos, and substr then keeps the whole locale.
    const std::string name = Strings::ToLower(locale.substr(0, locale.find_first_of(".@")));
    // Hyphens become underscores first, so that "pt-BR" and "pt_BR" split alike.
    return Strings::Split(Strings::Replace(name, "-", "_"), '_');
}

const char* NetworkName(Engine::Reachability reachability)
{
    switch (reachability) {
    case Engine::Reachability::Carrier: return "mobile";
    case Engine::Reachability::LocalNetwork: return "wifi";
    default: return "none";
    }
}

} // namespace

std::string getCountry()
{
    const std::vector<std::string> parts = LocaleParts();
    // A lone language such as "en" has one part and so no country.
    return parts.size() > 1 ? parts.back() : "";
}

std::string getLanguage()
{
    return LocaleParts().front();
}

SystemLanguage GetSystemLanguage()
{
    const std::vector<std::string> parts = LocaleParts();
    if (parts.front() == "zh") {
        // The outer loop runs over the table, so its order decides, not the order of the parts:
        // "zh-Hant-CN" meets "hant" before "cn" and gives ChineseTraditional. A bare "zh" matches
        // no entry and gives Chinese.
        for (const auto& [part, variant] : ChineseVariants)
            if (std::ranges::find(parts, part) != parts.end())
                return variant;
        return SystemLanguage::Chinese;
    }
    // Only the first part counts here: "pt-BR" and "pt-PT" both give Portuguese.
    for (const auto& [code, language] : LanguageCodes)
        if (parts.front() == code)
            return language;
    return SystemLanguage::Unknown;
}

std::string GetDeviceDesc()
{
    // The fields that would identify the machine or its carrier are left neutral.
    Engine::Device& device = Engine::Device::Current();
    const Engine::Vector2Int display = Engine::Screen::DisplaySize();
    // The fields are positional, so one without a real value still needs its place. A display of
    // 1920 by 1080 fills the fourth field with "1920*1080".
    return Strings::Format("0|00:00:00:00:00:00|000000000000000|{0}*{1}|{2}|{3}|{4}|unknown", display.x, display.y,
                           device.model, device.operatingSystem, NetworkName(device.NetworkReachability()));
}

} // namespace DeviceHelper
