/*
 * Opens one SDL window with its OpenGL context and turns SDL's events into calls on Input, Screen,
 * Frame and Application. Open must succeed before the rest has an effect: the pump, which runs in
 * the Input phase, and Swap do nothing while the window is null. The pump drains SDL's queue
 * through OnEvent, which hands each kind of event to its own handler. Positions pass through
 * ToScreen, so they arrive in picture pixels counted from the bottom left.
 */
#include "engine/device/Window.h"

#include "engine/device/Application.h"
#include "engine/device/Input.h"
#include "engine/device/Preferences.h"
#include "engine/device/Screen.h"
#include "engine/scene/Frame.h"

#include <SDL.h>
#include <stdexcept>

namespace Engine::Window {
namespace {

// The mouse acts as finger 0, so real fingers are numbered from 1.
constexpr int MouseFinger = 0;

SDL_Window* window = nullptr;
SDL_GLContext context = nullptr;

Key KeyOf(SDL_Keycode code)
{
    switch (code) {
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_KP_ENTER: return Key::Return;
    case SDLK_AC_BACK: return Key::Escape;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return Key::Shift;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return Key::Control;
    case SDLK_LALT:
    case SDLK_RALT: return Key::Alt;
    // SDL's codes up to Delete (127) are character codes and pass through as they are. The larger
    // ones not listed above become None.
    default: return code <= SDLK_DELETE ? static_cast<Key>(code) : Key::None;
    }
}

/// From fractions of the window, counted from the top left.
Vector2 ToScreen(float x, float y)
{
    // SDL counts y downwards and the engine upwards. A quarter of the way down a picture 1280 high
    // is (1 - 0.25) * 1280 = 960.
    return Vector2::Scale({x, 1 - y}, Screen::Size());
}

Vector2 MouseToScreen(int x, int y)
{
    int width = 1, height = 1;
    // Mouse events come in window units, which can differ from drawable pixels on a high-density
    // display, so they are divided by the window's size and not by the display size.
    SDL_GetWindowSize(window, &width, &height);
    return ToScreen(static_cast<float>(x) / static_cast<float>(width),
                    static_cast<float>(y) / static_cast<float>(height));
}

void TakeSize()
{
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    // SetDisplaySize also drops a requested resolution and the safe area, so an event that brings
    // the same size must not reach it.
    if (Screen::DisplaySize() != Vector2Int{width, height})
        Screen::SetDisplaySize(width, height);
}

void OnWindowEvent(const SDL_WindowEvent& event)
{
    switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: return TakeSize();
    case SDL_WINDOWEVENT_FOCUS_GAINED: return Frame::SendFocus(true);
    case SDL_WINDOWEVENT_FOCUS_LOST: return Frame::SendFocus(false);
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
        // Remembers the last state sent, so pause goes out on a change alone: minimizing sends
        // true, restoring sends false, and maximizing a window that was not minimized sends
        // nothing.
        static bool paused = false;
        if (const bool pause = event.event == SDL_WINDOWEVENT_MINIMIZED; std::exchange(paused, pause) != pause) {
            Frame::SendPause(pause);
            Preferences::Save();
        }
    }
}

void OnMouseButton(const SDL_MouseButtonEvent& event)
{
    const bool down = event.state == SDL_PRESSED;
    if (event.button == SDL_BUTTON_LEFT)
        (down ? Input::FeedTouchDown : Input::FeedTouchUp)(MouseFinger, MouseToScreen(event.x, event.y));
    else if (event.button == SDL_BUTTON_RIGHT || event.button == SDL_BUTTON_MIDDLE)
        Input::FeedMouseButton(event.button == SDL_BUTTON_RIGHT ? 1 : 2, down);
}

void OnFinger(const SDL_TouchFingerEvent& event)
{
    const auto feed = event.type == SDL_FINGERDOWN ? Input::FeedTouchDown
                      : event.type == SDL_FINGERUP ? Input::FeedTouchUp
                                                   : Input::FeedTouchMove;
    // SDL's finger ids are 64 bits wide. The low 16 bits plus 1 give 1 to 65536, clear of the
    // mouse's 0: id 3 becomes finger 4.
    feed(MouseFinger + 1 + static_cast<int>(event.fingerId & 0xFFFF), ToScreen(event.x, event.y));
}

void OnEvent(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT: return Application::Quit();
    case SDL_WINDOWEVENT: return OnWindowEvent(event.window);
    case SDL_KEYDOWN:
    case SDL_KEYUP: return Input::FeedKey(KeyOf(event.key.keysym.sym), event.type == SDL_KEYDOWN);
    case SDL_TEXTINPUT: return Input::FeedText(event.text.text);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return OnMouseButton(event.button);
    case SDL_MOUSEWHEEL: return Input::FeedScroll(event.wheel.preciseY);
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: return OnFinger(event.tfinger);
    case SDL_MOUSEMOTION:
        Input::FeedTouchMove(MouseFinger, MouseToScreen(event.motion.x, event.motion.y));
        Input::FeedMouseMove(MouseToScreen(event.motion.x, event.motion.y));
    }
}

const FrameSystem pump(
    Phase::Input,
    [] {
        if (!window)
            return;
        // Equal values mean a mismatch: sleep is unwanted but the screen saver is enabled, or the
        // reverse. SDL is thus told of changes alone, though the check runs at each pump.
        if (Screen::neverSleep == (SDL_IsScreenSaverEnabled() == SDL_TRUE))
            Screen::neverSleep ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
        for (SDL_Event event; SDL_PollEvent(&event);)
            OnEvent(event);
    },
    -100);

[[noreturn]] void Fail()
{
    // Copied before Close, since the text belongs to SDL and shutting down can overwrite it.
    const std::string reason = SDL_GetError();
    Close();
    throw std::runtime_error("Cannot open a window: " + reason);
}

} // namespace

void Open(const std::string& title)
{
    // Hints must be set before the video subsystem starts. This one leaves interrupt and terminate
    // signals to the process instead of turning them into quit events.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Without this a touch would also arrive as a mouse event and press finger 0 besides its own.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        Fail();
    // SDL can start this driver without any display, so it is treated as a failure. The error is
    // set by hand because Fail reads its reason from SDL.
    if (std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen") {
        SDL_SetError("there is no display");
        Fail();
    }
    // Context attributes take effect at window creation, so they must come before it.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);

    // The screen's own shape, as tall as the desktop comfortably allows.
    SDL_Rect desktop{0, 0, Screen::Width(), Screen::Height()};
    SDL_GetDisplayUsableBounds(0, &desktop);
    // With a 720 x 1280 screen and 1040 usable rows, the height is 936 and the width 936 * 720 /
    // 1280 = 526. If SDL cannot tell the bounds, the values set beforehand stay.
    const int height = std::min(Screen::Height(), desktop.h * 9 / 10);
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              height * Screen::Width() / Screen::Height(), height,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window || !(context = SDL_GL_CreateContext(window)))
        Fail();
    SDL_GL_SetSwapInterval(1);
    // The drawable can differ from the size asked for, so the Screen learns the real one before
    // the first event.
    TakeSize();
}

void Close()
{
    // The context goes before its window. Nulling each handle lets Close run after a half-finished
    // Open, or twice.
    if (context)
        SDL_GL_DeleteContext(std::exchange(context, nullptr));
    if (window)
        SDL_DestroyWindow(std::exchange(window, nullptr));
    SDL_Quit();
}

bool IsOpen()
{
    return window != nullptr;
}

void Swap()
{
    if (window)
        SDL_GL_SwapWindow(window);
}

} // namespace Engine::Window
