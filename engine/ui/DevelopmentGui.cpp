/*
 * Draws simple buttons that exist only for the frame in which they are asked for. Button records
 * an area and a label and answers at once from the mouse state; Collect, registered as a canvas
 * source, turns the record into one mesh with two batches. Both share `state`, whose frame number
 * tells whether its buttons are current.
 */
#include "engine/ui/DevelopmentGui.h"

#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/device/Input.h"
#include "engine/device/Screen.h"
#include "engine/graphics/CanvasDraw.h"
#include "engine/graphics/Texture2D.h"
#include "engine/ui/text/GlyphAtlas.h"
#include "engine/ui/text/TextGenerator.h"

namespace Engine::DevelopmentGui {
namespace {

constexpr Color32 FaceColor{48, 48, 48, 200};
constexpr int FontSize = 24;

struct Shown {
    Rect area; ///< From the bottom left.
    std::string label;
};

struct State {
    std::vector<Shown> buttons;
    int frame = -1; ///< The one that `buttons` belongs to.
    std::optional<Vector2> pressedAt;
    Ref<Mesh> mesh;
    CanvasBatch batches[2];
};

State state;
const ResetHook resetState([] { state = {}; });

void AddLabel(Mesh& mesh, const Shown& button)
{
    TextGenerator generator;
    generator.Populate(button.label, {.font = Font::Default(),
                                      .fontSize = FontSize,
                                      .alignment = TextAnchor::MiddleCenter,
                                      .extents = button.area.Size()});
    // The vertices come in fours, one quad each, and are moved from the label's own box to the
    // button's lower left corner.
    const std::span<const UIVertex> corners = generator.Vertices();
    const auto at = [&](std::size_t i) {
        return Vertex{corners[i].position + Vector3::From(button.area.Min()), corners[i].color, corners[i].uv0};
    };
    for (std::size_t i = 0; i < corners.size(); i += 4)
        mesh.AddQuad(at(i), at(i + 1), at(i + 2), at(i + 3));
}

void Collect(std::vector<CanvasDraw>& canvases)
{
    // Without a call to Button in this frame, the list is a leftover and nothing is drawn.
    if (state.frame != Time::FrameCount())
        return;
    state.mesh = New<Mesh>();
    Mesh& mesh = *state.mesh;
    for (const Shown& button : state.buttons)
        mesh.AddRect(button.area, {}, FaceColor);
    // All faces go in before any label, so the mesh splits into two index runs: faces without a
    // texture, then glyphs with the atlas.
    const int faceIndices = static_cast<int>(mesh.indices.size());
    for (const Shown& button : state.buttons)
        AddLabel(mesh, button);
    mesh.Apply();

    state.batches[0] = {.indices = {0, faceIndices}};
    state.batches[1] = {.indices = {faceIndices, static_cast<int>(mesh.indices.size()) - faceIndices},
                        .texture = GlyphAtlas::Current().GetTexture()};
    canvases.push_back(
        {.overlay = true, .sortingOrder = std::numeric_limits<int>::max(), .mesh = mesh, .batches = state.batches});
}

const CanvasSource source(&Collect);

} // namespace

bool Button(Rect area, std::string_view label)
{
    // The first call in a frame drops the buttons of an earlier one; further calls add to the
    // list.
    if (std::exchange(state.frame, Time::FrameCount()) != Time::FrameCount())
        state.buttons.clear();
    // Turns y round: on a screen 600 high, a top of 10 and a height of 40 give 600 - 50 = 550.
    area.y = Screen::Size().y - area.Max().y;
    state.buttons.push_back({area, std::string(label)});

    if (Input::MousePressed(0))
        state.pressedAt = Input::MousePosition();
    // Both ends of the click must lie in the area, so letting go elsewhere cancels it.
    return Input::MouseReleased(0) && state.pressedAt && area.Contains(*state.pressedAt) &&
           area.Contains(Input::MousePosition());
}

} // namespace Engine::DevelopmentGui
