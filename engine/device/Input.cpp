/*
 * Turns fed events into input that holds still for a whole frame. The Feed functions only queue
 * closures; BeginFrame clears last frame's changes, runs the closures in order until one answers
 * false, then eases the axes from the resulting keys. The getters read the shared `state`. A
 * closure that must wait leaves the state untouched and holds back all behind it, so the order of
 * events is kept.
 */
#include "engine/device/Input.h"

#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/core/types/Type.h"
#include "engine/scene/Frame.h"

#include <array>

namespace Engine {

ENGINE_TYPE(Touch);
ENGINE_ENUM(TouchPhase, Began, Moved, Stationary, Ended, Canceled);

void Touch::Describe(Type<Touch>& type)
{
    type.Field("fingerId", &Touch::fingerId)
        .Field("position", &Touch::position)
        .Field("deltaPosition", &Touch::deltaPosition)
        .Field("phase", &Touch::phase);
}

namespace Input {
namespace {

constexpr int MouseButtonCount = 3;
constexpr float AxisSpeed = 3; ///< Of a smoothed axis, per second.
constexpr float AxisPerNotch = 0.1f;

// A key or button that takes one change a frame. Pressed and released within the same frame, it
// accepts the press and refuses the release until the next, so a short tap is still seen.
struct Switch {
    /// False when it has changed in this frame already.
    bool Set(bool down)
    {
        if (down != held && changed)
            return false;
        // Repeating the current value is accepted but marks nothing, so a key repeat is no new
        // press.
        changed |= std::exchange(held, down) != down;
        return true;
    }
    bool Pressed() const { return changed && held; }
    bool Released() const { return changed && !held; }

    bool held = false;
    bool changed = false;
};

struct Direction {
    std::string_view name;
    Key negative[2], positive[2];
};
constexpr Direction Directions[] = {{"Horizontal", {Key::Left, Key::A}, {Key::Right, Key::D}},
                                    {"Vertical", {Key::Down, Key::S}, {Key::Up, Key::W}}};
// The position is also the mouse button: "Fire2", at 1, answers to Alt or button 1.
constexpr std::pair<std::string_view, Key> FireButtons[] = {
    {"Fire1", Key::Control}, {"Fire2", Key::Alt}, {"Fire3", Key::Shift}};

struct State {
    /// Each applies itself, or answers false to wait for the next frame with all behind it.
    std::deque<std::function<bool()>> fed;
    std::vector<Touch> touches;
    std::array<Switch, static_cast<int>(Key::Count)> keys;
    std::array<Switch, MouseButtonCount> buttons;
    std::array<float, std::size(Directions)> smoothed{};
    std::optional<int> mouseFinger;
    Vector2 mouse;
    float scroll = 0;
    std::string typed;
    bool multiTouch = true;
} state;

template <class Switches, class Index>
Switch At(const Switches& switches, Index index)
{
    // A negative index turns into a huge unsigned one, so this one test covers both ends. What is
    // out of range reads as not held.
    return static_cast<std::size_t>(index) < switches.size() ? switches[static_cast<std::size_t>(index)] : Switch();
}

Touch* FindTouch(int fingerId)
{
    const auto found = std::ranges::find(state.touches, fingerId, &Touch::fingerId);
    return found == state.touches.end() ? nullptr : &*found;
}

void MoveTouch(Touch& touch, Vector2 position)
{
    // Adds up, as several moves can land in one frame: from 10 to 14 to 20 gives a delta of 10.
    touch.deltaPosition += position - touch.position;
    touch.position = position;
    if (state.mouseFinger == touch.fingerId)
        state.mouse = position;
}

bool AnyOfButton(std::string_view name, bool (*test)(const Switch&))
{
    const auto key = [&](Key which) { return test(At(state.keys, which)); };
    for (const Direction& direction : Directions)
        if (direction.name == name)
            return std::ranges::any_of(direction.negative, key) || std::ranges::any_of(direction.positive, key);
    for (int button = 0; button < MouseButtonCount; ++button)
        if (FireButtons[button].first == name)
            return key(FireButtons[button].second) || test(state.buttons[button]);
    return false;
}

void BeginFrame()
{
    // These have been shown for one frame as Ended. They must go before the queue runs, where a
    // new touch of the same finger waits for that.
    std::erase_if(state.touches, [](const Touch& touch) { return touch.phase == TouchPhase::Ended; });
    for (Touch& touch : state.touches)
        touch = {touch.fingerId, touch.position, {}, TouchPhase::Stationary};
    for (Switch& key : state.keys)
        key.changed = false;
    for (Switch& button : state.buttons)
        button.changed = false;
    state.scroll = 0;
    state.typed.clear();

    // A refused event stays in front and is tried again next frame.
    while (!state.fed.empty() && state.fed.front()())
        state.fed.pop_front();

    for (std::size_t axis = 0; axis < state.smoothed.size(); ++axis) {
        const float raw = AxisRaw(Directions[axis].name);
        // At 0.5 with only the opposite key down, raw is -1 and easing starts from 0; a frame of
        // 0.1 seconds then gives -0.3.
        const float from = state.smoothed[axis] * raw < 0 ? 0 : state.smoothed[axis]; // A reversal is not eased.
        state.smoothed[axis] = Math::MoveTowards(from, raw, AxisSpeed * Time::UnscaledDelta());
    }
}

// After whatever feeds it.
const FrameSystem system(Phase::Input, BeginFrame, 100);
const ResetHook reset([] { state = {}; });

} // namespace

int TouchCount()
{
    return static_cast<int>(state.touches.size());
}

Touch GetTouch(int index)
{
    if (index < 0 || index >= TouchCount())
        ThrowOutOfRange(index, TouchCount());
    return state.touches[index];
}

bool MultiTouchEnabled()
{
    return state.multiTouch;
}

void SetMultiTouchEnabled(bool enabled)
{
    state.multiTouch = enabled;
}

Vector2 MousePosition()
{
    return state.mouse;
}

bool MouseHeld(int button)
{
    return At(state.buttons, button).held;
}

bool MousePressed(int button)
{
    return At(state.buttons, button).Pressed();
}

bool MouseReleased(int button)
{
    return At(state.buttons, button).Released();
}

float ScrollDelta()
{
    return state.scroll;
}

bool KeyHeld(Key key)
{
    return At(state.keys, key).held;
}

bool KeyPressed(Key key)
{
    return At(state.keys, key).Pressed();
}

bool KeyReleased(Key key)
{
    return At(state.keys, key).Released();
}

const std::string& TypedText()
{
    // Emptied when the next frame begins, so copy what must last longer.
    return state.typed;
}

bool ButtonHeld(std::string_view name)
{
    return AnyOfButton(name, [](const Switch& button) { return button.held; });
}

bool ButtonPressed(std::string_view name)
{
    return AnyOfButton(name, [](const Switch& button) { return button.Pressed(); });
}

float AxisRaw(std::string_view name)
{
    for (const Direction& direction : Directions)
        if (direction.name == name)
            return static_cast<float>(std::ranges::any_of(direction.positive, KeyHeld) -
                                      std::ranges::any_of(direction.negative, KeyHeld));
    return name == "Mouse ScrollWheel" ? state.scroll * AxisPerNotch : 0;
}

float Axis(std::string_view name)
{
    const auto direction = std::ranges::find(Directions, name, &Direction::name);
    return direction == std::end(Directions) ? AxisRaw(name) : state.smoothed[direction - Directions];
}

void FeedTouchDown(int fingerId, Vector2 position)
{
    state.fed.emplace_back([=] {
        // A finger still down makes this a duplicate, which is dropped. One that has just lifted
        // makes it wait until the old touch is gone.
        if (const Touch* touch = FindTouch(fingerId))
            return touch->phase != TouchPhase::Ended;
        if (!state.multiTouch && !state.touches.empty())
            return state.touches[0].phase != TouchPhase::Ended;
        // With no finger driving the mouse, this one takes over. If button 0 was released in this
        // frame, as when another finger has just lifted, the touch waits so that the release is
        // seen.
        if (!state.mouseFinger) {
            if (!state.buttons[0].Set(true))
                return false;
            state.mouseFinger = fingerId;
            state.mouse = position;
        }
        state.touches.push_back({fingerId, position});
        return true;
    });
}

void FeedTouchMove(int fingerId, Vector2 position)
{
    state.fed.emplace_back([=] {
        Touch* touch = FindTouch(fingerId);
        if (!touch || touch->phase == TouchPhase::Ended || touch->position == position)
            return true;
        // Waits a frame, so that Began is seen at the place where the finger landed.
        if (touch->phase == TouchPhase::Began)
            return false;
        MoveTouch(*touch, position);
        touch->phase = TouchPhase::Moved;
        return true;
    });
}

void FeedTouchUp(int fingerId, Vector2 position)
{
    state.fed.emplace_back([=] {
        Touch* touch = FindTouch(fingerId);
        // An unknown finger is dropped, and one that has just landed waits: down and up fed
        // together show as Began in one frame and Ended in the next.
        if (!touch || touch->phase == TouchPhase::Began)
            return !touch;
        // Must come before mouseFinger is cleared, or the mouse would miss the final position.
        MoveTouch(*touch, position);
        touch->phase = TouchPhase::Ended;
        if (state.mouseFinger == fingerId) {
            state.mouseFinger.reset();
            state.buttons[0].Set(false);
        }
        return true;
    });
}

void FeedMouseMove(Vector2 position)
{
    state.fed.emplace_back([=] { return state.mouse = position, true; });
}

void FeedMouseButton(int button, bool down)
{
    // Checked here because the closure indexes the array unchecked.
    if (button >= 0 && button < MouseButtonCount)
        state.fed.emplace_back([=] { return state.buttons[button].Set(down); });
}

void FeedScroll(float notches)
{
    state.fed.emplace_back([=] { return state.scroll += notches, true; });
}

void FeedKey(Key key, bool down)
{
    if (key > Key::None && key < Key::Count)
        state.fed.emplace_back([=] { return state.keys[static_cast<int>(key)].Set(down); });
}

void FeedText(std::string_view text)
{
    // Owns a copy, as the viewed text may be gone when the frame begins.
    state.fed.emplace_back([text = std::string(text)] { return state.typed += text, true; });
}

} // namespace Input
} // namespace Engine
