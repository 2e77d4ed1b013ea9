#pragma once

#include "engine/core/Callback.h"
#include "engine/device/Device.h"

namespace Engine {

template <class T>
class Type;

enum class Platform { Editor = 0, Desktop = 1, IOS = 8, Android = 11 };

/// The running app and what it asks of the system.
class Application {
public:
    static void Describe(Type<Application>& type);

    /// The main loop ends after this frame, through the quit callbacks. Safe in a signal handler.
    static void Quit();
    static bool QuitRequested();
    /// Hands an address with a scheme to the system's opener, as one argument. Headless, it is only logged.
    static void OpenUrl(const std::string& url);
    static std::string Clipboard();
    static void SetClipboard(const std::string& text);
    /// Rumbles where the machine can.
    static void Vibrate();

    static inline std::string packagePath; ///< The read-only app package, without a closing slash.
    static inline std::string dataPath;    ///< The writable data folder, likewise.
    /// Content and its server know this app as the Android one, wherever it runs.
    static inline Platform platform = Platform::Android;
    static inline bool headless = true;
    static inline bool isDevelopmentBuild = false;
    static inline bool runInBackground = false;
    static inline int targetFrameRate = 60;
    /// When set, it gets the addresses in place of the system.
    static inline Callback<void(const std::string&)> urlOpener;
};

} // namespace Engine
