/*
 * Holds app-wide settings and passes requests for links, the clipboard and vibration on to SDL.
 * Quit only raises a flag, which the main loop polls through QuitRequested before each frame.
 * Without a window the clipboard falls back to a string in memory; headless, an address is logged
 * and vibration does nothing.
 */
#include "engine/device/Application.h"

#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/core/types/Type.h"
#include "engine/device/Window.h"

#include <SDL.h>
#include <atomic>
#include <memory>

namespace Engine {
namespace {

std::atomic<bool> quitRequested = false;
std::string ownClipboard; ///< Without a window.

// The two paths and `headless` are left out and keep their values across a reset.
const ResetHook reset([] {
    quitRequested = false;
    ownClipboard.clear();
    Application::platform = Platform::Android;
    Application::isDevelopmentBuild = false;
    Application::runInBackground = false;
    Application::targetFrameRate = 60;
    Application::urlOpener = nullptr;
});

} // namespace

ENGINE_TYPE(Application);
ENGINE_ENUM(Platform, Editor, Desktop, IOS, Android);
ENGINE_ENUM(Reachability, None, Carrier, LocalNetwork);
ENGINE_ENUM(LogKind, Error, Assert, Warning, Information, Exception);

void Application::Describe(Type<Application>& type)
{
    type.StaticMethod("Quit", &Quit)
        .StaticMethod("OpenURL", &OpenUrl)
        .StaticField("packagePath", &packagePath, ReadOnly)
        .StaticField("dataPath", &dataPath, ReadOnly)
        .StaticField("platform", &platform, ReadOnly)
        .StaticField("headless", &headless, ReadOnly)
        .StaticField("runInBackground", &runInBackground)
        .StaticField("targetFrameRate", &targetFrameRate)
        .StaticField("logMessageReceived", &Log::MessageReceived())
        .StaticProperty("reachability", [] { return Device::Current().NetworkReachability(); });
}

void Application::Quit()
{
    quitRequested = true;
}

bool Application::QuitRequested()
{
    return quitRequested;
}

void Application::OpenUrl(const std::string& url)
{
    // Comes before the checks below, so a set opener gets the text as it is, even an empty one.
    if (urlOpener)
        return urlOpener(url);
    // Without a scheme, the opener would take it for an option or a file.
    if (url.empty() || !std::isalpha(static_cast<unsigned char>(url[0])) || url.find(':') == url.npos)
        Log::Warning("Not an address: " + url);
    else if (headless)
        Log::Info("Open " + url);
    else if (SDL_OpenURL(url.c_str()) != 0)
        Log::Warning("Cannot open " + url + ": " + SDL_GetError());
}

std::string Application::Clipboard()
{
    if (!Window::IsOpen())
        return ownClipboard;
    // SDL hands over a buffer that the caller must free. The temporary owner lives until the
    // returned string has copied it.
    return std::unique_ptr<char, decltype(&SDL_free)>(SDL_GetClipboardText(), SDL_free).get();
}

void Application::SetClipboard(const std::string& text)
{
    if (Window::IsOpen())
        SDL_SetClipboardText(text.c_str());
    else
        ownClipboard = text;
}

void Application::Vibrate()
{
    constexpr Uint32 Milliseconds = 300;
    // The order matters: headless returns before SDL is touched, and devices are counted only once
    // haptics are up.
    if (headless || SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0 || SDL_NumHaptics() < 1)
        return;
    // Device 0 is opened once, on the first call that gets here. A null result is kept too, so
    // later calls do not try again.
    if (static SDL_Haptic* const motor = SDL_HapticOpen(0); motor && SDL_HapticRumbleInit(motor) == 0)
        SDL_HapticRumblePlay(motor, 1, Milliseconds);
}

} // namespace Engine
