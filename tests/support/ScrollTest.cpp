/*
 * Builds a module around one scroll view from pieces of JSON, then drags it and reads what it
 * shows. The constructor puts its own OnEvent into the `screen` table that WidgetTest made. Drag
 * and Visible work on the view that the last Build left, so a Build must come first.
 */
#include "tests/support/ScrollTest.h"

#include <fmt/format.h>

using namespace Engine;

namespace Testing {

ScrollTest::ScrollTest()
{
    // In a request to fill an item, `value[0]` is the index and `value[1]` the item, which may be
    // nil. Of the other events, 51 is noted only with `noteMoves`, and then without its value; 52
    // is left out only if its value is not a number.
    RunLua(R"(
        local fills = {[53] = true, [55] = true, [121] = true, [131] = true}
        function screen.OnEvent(id, control, value)
            assert(control == 5)
            if fills[id] then
                note(id .. ":" .. value[0])
                if value[1] then value[1].name = tostring(value[0]) end
            elseif type(value) == "number" and id ~= 51 then
                note(id .. ":" .. value)
            elseif noteMoves or (id ~= 51 and id ~= 52) then
                note(id)
            end
            if onEvent then onEvent(id, value) end
        end)");
}

void ScrollTest::Build(const Parts& parts)
{
    // Sets a comma before a piece that is not empty, so that the JSON stays valid with or without
    // it.
    const auto more = [](const std::string& json) { return json.empty() ? json : ", " + json; };
    DestroyNow(module->Owner());
    OpenModule();
    // In the format string, doubled braces come out as single ones, and each "{}" takes the next
    // argument. A bool prints as "true" or "false", which is JSON too.
    view = Spawn(fmt::format(R"({{"name": "View", "rect": {{"sizeDelta": [500, 500]}},
        "components": [{{"type": "Image"}}, {{"type": "UIScrollView", "controlID": 5, "content": "Content",
                        "horizontal": {}, "vertical": {} {}}} {}],
        "children": [{{"name": "Content", "components": [{}], "children": [{}],
            "rect": {{"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [500, 500]}}}} {}]}})",
                             parts.horizontal, !parts.horizontal, more(parts.view), more(parts.beside), parts.content,
                             parts.items, more(parts.siblings)),
                 module->GetTransform())
               ->GetComponent<UIScrollView>();
    SetGlobal("view", view);
    SetGlobal("module", module);
    // Drops what the opening has noted, so that a test starts with no notes.
    Notes();
}

Finger& ScrollTest::Drag(Vector2 pixels)
{
    // The first step only makes the press a drag.
    constexpr float Step = 20;
    finger.Press(*view).MoveBy(pixels.Normalized() * Step);
    return finger.MoveBy(pixels, Math::CeilToInt(pixels.Magnitude() / Step));
}

std::string ScrollTest::Visible() const
{
    const Rect window = view->ViewRect().GetRect();
    std::vector<std::tuple<float, float, std::string>> seen;
    for (const Ref<Transform>& child : view->content->Children()) {
        const Rect box = RectTransform::Of(*child)->BoundsIn(view->ViewRect());
        // An item that only touches the window's edge is not in view.
        if (child->Owner().ActiveSelf() && box.Max().x > window.x && box.x < window.Max().x && box.Max().y > window.y &&
            box.y < window.Max().y)
            seen.emplace_back(-box.y, box.x, child->Name());
    }
    // By lower edge from the top down, as y is negated, and then from left to right.
    std::ranges::sort(seen);
    std::string names;
    for (const auto& [y, x, name] : seen)
        names += (names.empty() ? "" : " ") + name;
    return names;
}

} // namespace Testing
