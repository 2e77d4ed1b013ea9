#pragma once

#include "engine/core/math/Vector.h"

#include <string>
#include <string_view>

namespace Engine {

template <class T>
class Type;

/// Printable keys have their lower-case character's code.
enum class Key {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Digit0 = '0',
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    A = 'a',
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Delete = 127,
    Up,
    Down,
    Left,
    Right,
    Home,
    End,
    Shift,
    Control,
    Alt,
    Count,
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    static void Describe(Type<Touch>& type);

    int fingerId = 0;
    Vector2 position; ///< Pixels from the bottom left.
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

/// This frame's input. The first finger also drives the mouse position and button 0, and in a window the left mouse
/// button stands in for a finger, so code that reads both sees one gesture twice.
namespace Input {

int TouchCount();
/// Throws when out of range. A lifted finger stays for one frame, as Ended.
Touch GetTouch(int index);
bool MultiTouchEnabled();
/// Off: a finger that lands while another is down is ignored.
void SetMultiTouchEnabled(bool enabled);

Vector2 MousePosition();
/// Buttons: 0 left, 1 right, 2 middle.
bool MouseHeld(int button);
bool MousePressed(int button);
bool MouseReleased(int button);
/// Notches this frame; up is positive.
float ScrollDelta();

bool KeyHeld(Key key);
bool KeyPressed(Key key);
bool KeyReleased(Key key);
/// UTF-8.
const std::string& TypedText();

/// "Horizontal" and "Vertical" (arrows, WASD), "Fire1" to "Fire3" (Control, Alt, Shift or mouse buttons 0 to 2).
bool ButtonHeld(std::string_view name);
bool ButtonPressed(std::string_view name);
/// "Horizontal", "Vertical" and "Mouse ScrollWheel"; 0 for any other name.
float AxisRaw(std::string_view name);
/// The two direction axes ease toward their raw value.
float Axis(std::string_view name);

// What the window, a recording or a test feeds in. It shows from the next frame on; a second change of the same
// finger, button or key that would hide the first waits one frame more.
void FeedTouchDown(int fingerId, Vector2 position);
void FeedTouchMove(int fingerId, Vector2 position);
void FeedTouchUp(int fingerId, Vector2 position);
void FeedMouseMove(Vector2 position);
void FeedMouseButton(int button, bool down);
void FeedScroll(float notches);
void FeedKey(Key key, bool down);
void FeedText(std::string_view text);

} // namespace Input
} // namespace Engine
