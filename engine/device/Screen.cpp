/*
 * Keeps the display's size and the picture's size in one shared state. A requested resolution
 * waits there until the Poll phase copies it into the picture's size, while a new display size
 * replaces the whole state at once.
 */
#include "engine/device/Screen.h"

#include "engine/core/Reset.h"
#include "engine/core/types/Type.h"
#include "engine/scene/Frame.h"

namespace Engine {
namespace {

constexpr int LongestSide = 8192;

struct State {
    Vector2Int display{720, 1280};
    Vector2Int size = display;
    Vector2Int requested = display;
    std::optional<Rect> safeArea;
} state;

const FrameSystem resize(Phase::Poll, [] { state.size = state.requested; });
const ResetHook reset([] {
    state = {};
    Screen::neverSleep = false;
});

} // namespace

ENGINE_TYPE(Screen);

void Screen::Describe(Type<Screen>& type)
{
    type.StaticProperty("width", &Width)
        .StaticProperty("height", &Height)
        .StaticProperty("safeArea", &SafeArea)
        .StaticProperty("displaySize", &DisplaySize)
        .StaticField("neverSleep", &neverSleep)
        .StaticMethod("RequestResolution", &RequestResolution);
}

int Screen::Width()
{
    return state.size.x;
}

int Screen::Height()
{
    return state.size.y;
}

Rect Screen::SafeArea()
{
    if (!state.safeArea)
        return Rect::FromMinMax({}, Size());
    // The area is stored in display pixels. With a 720 x 1280 display and a 360 x 640 picture the
    // scale is 0.5, so an edge at 1200 comes out at 600.
    const Vector2 scale{Size().x / static_cast<float>(state.display.x), Size().y / static_cast<float>(state.display.y)};
    return Rect::FromMinMax(Vector2::Scale(state.safeArea->Min(), scale), Vector2::Scale(state.safeArea->Max(), scale));
}

void Screen::RequestResolution(int width, int height)
{
    if (width > 0 && height > 0)
        state.requested = {std::min(width, LongestSide), std::min(height, LongestSide)};
}

Vector2Int Screen::DisplaySize()
{
    return state.display;
}

void Screen::SetDisplaySize(int width, int height)
{
    // Naming just `display` lets the other members take their defaults. The minimum of 1 keeps
    // SafeArea from dividing by zero.
    state = {{std::max(width, 1), std::max(height, 1)}};
}

void Screen::SetSafeArea(Rect area)
{
    state.safeArea = area;
}

} // namespace Engine
