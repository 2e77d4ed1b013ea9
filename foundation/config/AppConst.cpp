/*
 * Loads the app's settings from app.txt into static fields that the app and its scripts share.
 * Init is the entry: it fixes the paths, opens the layered configuration, lets the Read helpers
 * fill the fields group by group, notes a host key that nothing will answer, then settles the
 * language. That order matters, because the file is found through a path and the gateway keys
 * depend on the SDK mode. Later an SDK's answer replaces the placeholder hosts through
 * ReSetUpdateHost, and UpdatableResource tells from the same fields whether content can be
 * updated.
 */
#include "foundation/config/AppConst.h"

#include "content/sdk/GameSDKLogger.h"
#include "engine/Engine.h"
#include "engine/device/Application.h"
#include "engine/device/Preferences.h"
#include "engine/device/Screen.h"
#include "engine/net/HttpRequest.h"
#include "foundation/config/ConfigHandler.h"
#include "foundation/logging/Debugger.h"
#include "foundation/utilities/DeviceHelper.h"

ENGINE_TYPE(AppConst);

namespace {

namespace Strings = Engine::Strings;

// Pairs the code used in settings and package names with the device's language value. It is
// searched both ways, by IsLangValid and by GetCurrentSysLang, so a new language needs just one
// row.
struct Language {
    std::string_view code;
    SystemLanguage language;
};
constexpr Language Languages[] = {
    {"zh_hans", SystemLanguage::ChineseSimplified},
    {"zh_hant", SystemLanguage::ChineseTraditional},
    {"en", SystemLanguage::English},
    {"ko", SystemLanguage::Korean},
    {"jp", SystemLanguage::Japanese},
    {"de", SystemLanguage::German},
    {"ru", SystemLanguage::Russian},
    {"th", SystemLanguage::Thai},
    {"pt", SystemLanguage::Portuguese},
    {"fr", SystemLanguage::French},
    {"tr", SystemLanguage::Turkish},
};
constexpr int PublisherSdkMode = 1;

bool prepared = false;
// Taken from app.txt by Init, so hosts that change later in the run do not alter it.
std::string unansweredHostKey;

// Clears the fields registered in Describe, then puts back the initial values that are not zero or
// empty. A field with such an initializer in the header must be repeated here, and one missing
// from Describe is not cleared.
void RestoreInitialValues()
{
    for (const Engine::Member* member : Engine::TypeOf<AppConst>().Members())
        if (member->kind == Engine::Member::Kind::Field)
            member->type->Reset(member->Address(nullptr));
    AppConst::qualityLevel = 3;
    AppConst::qualityResolution = 1;
    AppConst::qualityScence = AppConst::graphicShader = 2;
    AppConst::graphicHDR = true;
    AppConst::platformName = "android";
    // Lets the next Prepare compute the paths again, which the loop above has just emptied.
    prepared = false;
    unansweredHostKey.clear();
}
const Engine::ResetHook reset(&RestoreInitialValues);

// An absent key yields the fallback text, which parses, so only a value that is present but
// malformed is logged. The fallback itself must parse, because its result is dereferenced
// unchecked.
template <class T>
T ReadParsed(const ConfigHandler& config, const char* key, const char* fallback,
             std::optional<T> (*parse)(std::string_view))
{
    const std::string text = config.ReadValue(key, fallback);
    if (const std::optional<T> value = parse(text))
        return *value;
    Debugger::LogError("<AppConst> app.txt: \"{0}\" is not a valid {1}; using \"{2}\"", text, key, fallback);
    return *parse(fallback);
}

int ReadInt(const ConfigHandler& config, const char* key, const char* fallback)
{
    return ReadParsed(config, key, fallback, &Strings::ParseInt);
}

// "3,7" gives the ids 3 and 7, and a repeated id counts once. One bad entry rejects the whole
// list, so "3,x" gives no ids.
std::optional<Dictionary<int, bool>> ParseMessageIds(std::string_view text)
{
    Dictionary<int, bool> ids;
    // Needed for the empty fallback in ReadLimits, which has to count as a valid, empty list.
    if (text.empty())
        return ids;
    for (const std::string& entry : Strings::Split(text, ',')) {
        const std::optional<int> id = Strings::ParseInt(entry);
        if (!id)
            return std::nullopt;
        ids[*id] = true;
    }
    return ids;
}

void ReadIdentity(const ConfigHandler& config)
{
    AppConst::platID = ReadInt(config, "PlatID", "8888");
    AppConst::devFlags = ReadParsed(config, "DevFlags", "0", &Strings::ParseUInt);
    AppConst::track = config.ReadValue("Track", "ob");
    // Tests one bit, not the whole number: DevFlags 3 turns logging on (3 & 2 is 2), while 5
    // leaves it off (5 & 2 is 0).
    AppConst::SetLogEnable((AppConst::devFlags & AppConst::LoggingFlag) != 0);
    AppConst::sdkMode = ReadInt(config, "SDKMode", "1");
    AppConst::autoDestroyUI = ReadParsed(config, "AutoDestroyUI", "false", &Strings::ParseBool);
}

// Must follow ReadIdentity, which sets the SDK mode that picks the gateway keys.
void ReadHosts(const ConfigHandler& config)
{
    // Mode 1 reads "GatewayHost" and "GatewayHostBak"; another mode reads "GatewayHostDev" and
    // "GatewayHostDevBak".
    const std::string gatewayKey = AppConst::sdkMode == PublisherSdkMode ? "GatewayHost" : "GatewayHostDev";
    AppConst::versionHost = config.ReadValue("VersionHost", AppConst::HostFromSdk);
    AppConst::versionHost_bk = config.ReadValue("VersionHostBak", "");
    AppConst::gatewayHost = config.ReadValue(gatewayKey, "");
    AppConst::gatewayHost_bk = config.ReadValue(gatewayKey + "Bak", "");
    AppConst::gatewayHostReview = config.ReadValue("GatewayHostReview", "");
    AppConst::gatewayHostReview_bk = config.ReadValue("GatewayHostReviewBak", "");
    AppConst::updateHost = config.ReadValue("UpdateHost", AppConst::HostFromSdk);
    AppConst::updateHost_bk = config.ReadValue("UpdateHostBak", "");
    // A game server chosen earlier in the run survives a restart.
    if (AppConst::loginHost.empty())
        AppConst::loginHost = config.ReadValue("LoginHost", "");
    if (AppConst::loginPort.empty())
        AppConst::loginPort = config.ReadValue("LoginPort", "");
    AppConst::codeURL = config.ReadValue("CodeURL", "");
    AppConst::shopURL = config.ReadValue("ShopURL", "");
}

void ReadContentSettings(const ConfigHandler& config)
{
    AppConst::defaultDLC = List<std::string>(Strings::Split(config.ReadValue("DefaultDLC", "base"), ','));
    AppConst::resourceMode = ReadInt(config, "ResourceMode", "1");
    AppConst::encryptRes = ReadInt(config, "EncryptRes", "1");
    AppConst::encryptLua = ReadInt(config, "EncryptLua", "1");
    // Stays empty when the file names no language, which is what lets InitLang turn to the
    // device's language.
    AppConst::lang = config.ReadValue("Lang", "");
}

void ReadLimits(const ConfigHandler& config)
{
    AppConst::msgCacheLimit = ReadInt(config, "MsgCacheLimit", "50");
    AppConst::audioClipLimit = ReadInt(config, "AudioClipLimit", "10");
    AppConst::connectTimeOut = ReadInt(config, "ConnectTimeOut", "5");
    // Goes straight to the HTTP class and has no field in AppConst, so scripts cannot read it
    // there.
    Engine::HttpRequest::stallLimit = ReadParsed(config, "StallTimeOut", "30", &Strings::ParseFloat);
    // An empty list leaves the present table as it is and does not clear it.
    if (const Dictionary<int, bool> ids = ReadParsed(config, "ignoreMsg", "", &ParseMessageIds); !ids.IsEmpty())
        AppConst::ignoreMsgs = ids;
}

} // namespace

// Besides naming the members for scripts, this list is what RestoreInitialValues walks to clear
// the fields. The two properties are computed from the current fields at each read, so they follow
// a change of language or host.
void AppConst::Describe(Engine::Type<AppConst>& type)
{
    type.Constructor<>()
        .StaticField("platID", &platID)
        .StaticField("resVersion", &resVersion)
        .StaticField("pkgVersion", &pkgVersion)
        .StaticField("curVersion", &curVersion)
        .StaticField("track", &track)
        .StaticField("devMode", &devMode)
        .StaticField("devFlags", &devFlags)
        .StaticField("autoDestroyUI", &autoDestroyUI)
        .StaticField("updateHost", &updateHost)
        .StaticField("updateHost_bk", &updateHost_bk)
        .StaticField("versionHost", &versionHost)
        .StaticField("versionHost_bk", &versionHost_bk)
        .StaticField("versionContent", &versionContent)
        .StaticField("gatewayHost", &gatewayHost)
        .StaticField("gatewayHost_bk", &gatewayHost_bk)
        .StaticField("gatewayHostReview", &gatewayHostReview)
        .StaticField("gatewayHostReview_bk", &gatewayHostReview_bk)
        .StaticField("sdkMode", &sdkMode)
        .StaticField("loginHost", &loginHost)
        .StaticField("loginPort", &loginPort)
        .StaticField("codeURL", &codeURL)
        .StaticField("loginOverride", &loginOverride)
        .StaticField("shopURL", &shopURL)
        .StaticField("resourceMode", &resourceMode)
        .StaticField("encryptRes", &encryptRes)
        .StaticField("encryptLua", &encryptLua)
        .StaticField("defaultDLC", &defaultDLC)
        .StaticField("lang", &lang)
        .StaticField("msgCacheLimit", &msgCacheLimit)
        .StaticField("audioClipLimit", &audioClipLimit)
        .StaticField("connectTimeOut", &connectTimeOut)
        .StaticField("ignoreMsgs", &ignoreMsgs)
        .StaticField("qualityLevel", &qualityLevel)
        .StaticField("qualityResolution", &qualityResolution)
        .StaticField("qualityFraps", &qualityFraps)
        .StaticField("qualityScence", &qualityScence)
        .StaticField("fxQuality", &fxQuality)
        .StaticField("graphicShader", &graphicShader)
        .StaticField("graphicHDR", &graphicHDR)
        .StaticField("screenHeight", &screenHeight)
        .StaticField("screenWidth", &screenWidth)
        .StaticField("persistPath", &persistPath)
        .StaticField("packagePath", &packagePath)
        .StaticField("packageABPath", &packageABPath)
        .StaticField("configPath", &configPath)
        .StaticField("logPath", &logPath)
        .StaticField("resourcesPath", &resourcesPath)
        .StaticField("resourcesVideoPath", &resourcesVideoPath)
        .StaticField("platformName", &platformName)
        .StaticField("runPlatform", &runPlatform)
        .StaticProperty("LangDLCName", &LangDLCName)
        .StaticProperty("UpdatableResource", &UpdatableResource)
        .StaticMethod("Init", &Init)
        .StaticMethod("InitLang", &InitLang)
        .StaticMethod("IsLangValid", &IsLangValid)
        .StaticMethod("GetCurrentSysLang", &GetCurrentSysLang)
        .StaticMethod("SetLogEnable", &SetLogEnable)
        .StaticMethod("ReSetUpdateHost", &ReSetUpdateHost)
        .StaticMethod("UseDefaultUpdateHost", &UseDefaultUpdateHost)
        .StaticMethod("CopyToClipboard", &CopyToClipboard)
        .StaticMethod("OpenUrl", &OpenUrl)
        .StaticMethod("IosNoBackUp", &IosNoBackUp);
}

// The flag is set in the same step that tests it, so later calls return at once. The base paths
// come first because the others are built on them: a data path of "/d" gives "/d/" and then
// "/d/config/".
void AppConst::Prepare()
{
    if (std::exchange(prepared, true))
        return;
    screenHeight = Engine::Screen::Height();
    screenWidth = Engine::Screen::Width();
    persistPath = Engine::Application::dataPath + "/";
    packagePath = Engine::Application::packagePath + "/";
    packageABPath = packagePath + "kiv2/";
    configPath = persistPath + "config/";
    logPath = persistPath + "log/";
    resourcesPath = persistPath + "kiv2/";
    resourcesVideoPath = persistPath + "vids/";
}

void AppConst::Init()
{
    // Comes first because OpenAppConfig builds the file's location from packagePath.
    Prepare();
    bool overridden = false;
    const Ref<ConfigHandler> config = ConfigHandler::OpenAppConfig(&overridden);
    if (overridden)
        Engine::Log::Info("AppConst From PersistPath");
    ReadIdentity(*config);
    ReadHosts(*config);
    ReadContentSettings(*config);
    ReadLimits(*config);
    // Works on the same merged configuration as the Read helpers, so an override in the saved
    // app.txt counts here too.
    unansweredHostKey = UnansweredHostKey(*config);
    InitLang();
    runPlatform = static_cast<int>(Engine::Application::platform);
}

// Runs after ReadContentSettings, whose value for the language it may replace. A stored preference
// wins even over a language named in app.txt.
void AppConst::InitLang()
{
    if (std::string preferred = Engine::Preferences::GetString("Lang"); !preferred.empty()) {
        lang = std::move(preferred);
        Engine::Log::Info("UsePlayerPrefLang: " + lang);
    } else if (lang.empty()) {
        lang = GetCurrentSysLang();
        Engine::Log::Info("CurrentSysLang: " + lang);
    }
    // Checks the outcome of each source. A preference of "xx" becomes "en" without trying the
    // device's language, and so does the empty code of a device language that is not in the table.
    if (!IsLangValid(lang)) {
        Engine::Log::Info("Invalid Lang, Use en");
        lang = "en";
    }
}

// The match is exact, so "EN" or "zh-hans" is not valid.
bool AppConst::IsLangValid(const std::string& _lang)
{
    return std::ranges::find(Languages, _lang, &Language::code) != std::end(Languages);
}

std::string AppConst::GetCurrentSysLang()
{
    const Language* found = std::ranges::find(Languages, DeviceHelper::GetSystemLanguage(), &Language::language);
    return found == std::end(Languages) ? "" : std::string(found->code);
}

// Drops the underscore: "zh_hans" gives "lang/zhhans", and "en" gives "lang/en".
std::string AppConst::LangDLCName()
{
    return "lang/" + Strings::Replace(lang, "_", "");
}

// Keeps the game's own logger and the SDK's logger in step.
void AppConst::SetLogEnable(bool enableLog)
{
    Debugger::useLog = enableLog;
    GameSDKLogger::SetEnable(enableLog);
}

// Accepts a list written as an array: from ["a","b"] the split gives ["a" and "b"], and the drawn
// piece loses its brackets and quotes.
void AppConst::ReSetUpdateHost(const std::string& IpStr)
{
    Engine::Log::Info("cdn.." + IpStr);
    const std::vector<std::string> hosts = Strings::Split(IpStr, ',');
    const int count = static_cast<int>(hosts.size());
    std::string host = hosts[count > 1 ? Engine::Random::Range(0, count) : 0];
    for (const char* noise : {"[", "]", "\"", "\\/"})
        host = Strings::Replace(host, noise, "");
    updateHost = host;
    Engine::Log::Info("use..cdn.." + updateHost);
    // Only the placeholder is replaced. A version host from app.txt stays, and so does the one
    // taken over by an earlier call.
    if (versionHost == HostFromSdk)
        versionHost = updateHost;
}

// Leaves the version host alone. With no backup configured the content host becomes empty, and
// UpdatableResource then returns false.
void AppConst::UseDefaultUpdateHost()
{
    updateHost = updateHost_bk;
    Debugger::LogWarning("use..cdn..backup.." + updateHost_bk);
}

// Tests only that the hosts are not empty, so the placeholder "sdk" counts as a host while its
// answer is still awaited.
bool AppConst::UpdatableResource()
{
    return resourceMode != 0 && !versionHost.empty() && !updateHost.empty();
}

// Judges the given configuration and not the AppConst fields, so it can be asked before or without
// Init.
std::string AppConst::UnansweredHostKey(const ConfigHandler& config)
{
    // An absent or malformed number counts as 1, the same default that the Read helpers use.
    const auto number = [&](const char* key) { return Strings::ParseInt(config.ReadValue(key, "1")).value_or(1); };
    if (number("ResourceMode") == 0 || number("SDKMode") == PublisherSdkMode)
        return "";
    static constexpr const char* keys[] = {"VersionHost", "UpdateHost"};
    // An empty host is no mistake: it turns the update off.
    if (std::ranges::any_of(keys, [&](const char* key) { return config.ReadValue(key, HostFromSdk).empty(); }))
        return "";
    // The version check fails over to its backup host. The content host's backup is only taken on an SDK's answer.
    const auto unanswered = [&](std::string_view key) {
        return !config.HasKey(std::string(key)) &&
               (key != "VersionHost" || config.ReadValue("VersionHostBak", "").empty());
    };
    // The order of the keys decides when both are left out: with SDKMode 0 and neither host given,
    // the answer is "VersionHost"; adding a "VersionHostBak" makes it "UpdateHost".
    const auto missing = std::ranges::find_if(keys, unanswered);
    return missing == std::end(keys) ? "" : *missing;
}

// Empty until Init has run. The reference shows the result of the latest Init, so copy it to keep
// an older one.
const std::string& AppConst::UnansweredHostKey()
{
    return unansweredHostKey;
}

void AppConst::CopyToClipboard(const std::string& Info)
{
    Engine::Application::SetClipboard(Info);
}

void AppConst::OpenUrl(const std::string& Path)
{
    Engine::Application::OpenUrl(Path);
}
