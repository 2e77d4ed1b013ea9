#pragma once

#include "engine/core/types/TypeInfo.h"

class ConfigHandler;

/// The app-wide configuration record. Scripts read and write every field.
class AppConst : public Engine::Object {
public:
    /// As a host: ask the publisher's SDK for it.
    static constexpr const char* HostFromSdk = "sdk";
    /// As `updateHost`: the SDK has been asked and has not answered yet.
    static constexpr const char* HostBeingFetched = "sdk_fetching";
    /// The bit of `devFlags` that switches logging on.
    static constexpr std::uint32_t LoggingFlag = 2;

    static void Describe(Engine::Type<AppConst>& type);

    /// Fixes the paths and the screen size, which are unknown until the app has its folders. Only the first call of a
    /// run acts. Init calls it; so must a test that uses a path without Init.
    static void Prepare();
    /// Reads app.txt and settles the language. A value that does not parse is logged and takes its default.
    static void Init();
    /// The stored preference, else app.txt, else the device's language, else English.
    static void InitLang();
    static bool IsLangValid(const std::string& _lang);
    /// Empty when the game does not speak the device's language.
    static std::string GetCurrentSysLang();
    /// The name of the language's content package.
    static std::string LangDLCName();
    static void SetLogEnable(bool enableLog);

    /// Draws `updateHost` from the SDK's comma-separated list.
    static void ReSetUpdateHost(const std::string& IpStr);
    static void UseDefaultUpdateHost();
    /// Gates the update step and the mounting of content packages.
    static bool UpdatableResource();
    /// The first of "VersionHost" and "UpdateHost" that `config` leaves out while its resources are updatable and no
    /// publisher's SDK is asked (SDKMode is not 1). Left out, a host is "sdk", which then nothing ever answers, so the
    /// update would wait for good. A "VersionHostBak" answers for "VersionHost". Empty when there is no such key.
    static std::string UnansweredHostKey(const ConfigHandler& config);
    /// That key of app.txt when Init last read it.
    static const std::string& UnansweredHostKey();

    static void CopyToClipboard(const std::string& Info);
    static void OpenUrl(const std::string& Path);
    /// Does nothing on this platform.
    static void IosNoBackUp(const std::string&) {}

    static inline int platID = 0;
    static inline int resVersion = 0; ///< The content revision that the server announced.
    static inline int pkgVersion = 0; ///< The version code of the installed app.
    static inline int curVersion = 0; ///< The server's current version code.
    static inline std::string track;
    static inline int devMode = 0;
    static inline std::uint32_t devFlags = 0;
    static inline bool autoDestroyUI = false;

    static inline std::string updateHost;
    static inline std::string updateHost_bk;
    static inline std::string versionHost;
    static inline std::string versionHost_bk;
    static inline std::string versionContent; ///< The last version text downloaded.
    static inline std::string gatewayHost;
    static inline std::string gatewayHost_bk;
    static inline std::string gatewayHostReview;
    static inline std::string gatewayHostReview_bk;
    static inline int sdkMode = 0; ///< 1 selects the publisher's SDK and the public gateways.
    static inline std::string loginHost;
    static inline std::string loginPort;
    static inline std::string codeURL;
    static inline bool loginOverride = false; ///< A server was picked by hand.
    static inline std::string shopURL;

    static inline int resourceMode = 0; ///< 0 is editor mode: no packages, no update screen, no update step.
    static inline int encryptRes = 0;
    static inline int encryptLua = 0;
    static inline List<std::string> defaultDLC; ///< The content packages that are always wanted.
    static inline std::string lang;
    static inline int msgCacheLimit = 0;
    static inline int audioClipLimit = 0;
    static inline int connectTimeOut = 0;           ///< Seconds.
    static inline Dictionary<int, bool> ignoreMsgs; ///< Message ids that do not advance the sequence number.

    static inline int qualityLevel = 3;
    static inline int qualityResolution = 1;
    static inline int qualityFraps = 0; ///< 0 is 30 frames a second, anything else 60.
    static inline int qualityScence = 2;
    static inline int fxQuality = 0;
    static inline int graphicShader = 2;
    static inline bool graphicHDR = true;
    static inline int screenHeight = 0;
    static inline int screenWidth = 0;

    // Each path ends in a slash.
    static inline std::string persistPath;
    static inline std::string packagePath;
    static inline std::string packageABPath;
    static inline std::string configPath;
    static inline std::string logPath;
    static inline std::string resourcesPath;
    static inline std::string resourcesVideoPath;

    static inline std::string platformName = "android";
    static inline int runPlatform = 0;
};
