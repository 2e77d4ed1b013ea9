/*
 * Keeps one JSON template of a scroll view and a table of the components that each widget class
 * needs in it. RigFor finds the row for a class and formats its two fragments into the template.
 */
#include "tests/whole/Rigs.h"

#include <fmt/format.h>

namespace Testing {
namespace {

/// The components of a scroll view's object and of its content.
struct ScrollRig {
    // Matched exactly, including a prefix such as `BrelUI.`.
    const char* className;
    // This and onContent are comma-separated components without the enclosing brackets, since they
    // land inside an array.
    const char* onView;
    const char* onContent;
};

// A filler for a side that needs no component. An empty text would leave a dangling comma in the
// view's array, which is not valid JSON.
constexpr const char* Nothing = R"({"type": "CanvasGroup"})";
constexpr const char* Column = R"({"type": "VerticalLayoutGroup", "spacing": 10},
    {"type": "ContentSizeFitter", "horizontalFit": "PreferredSize", "verticalFit": "PreferredSize"})";

// The names used here, with or without `#`, are those of objects in the template below: View,
// Content, Row and Dots. Renaming one there means changing it here too.
constexpr ScrollRig ScrollRigs[] = {
    {"UIScrollView", Nothing, Column},
    {"UIWrapContent", Nothing, R"({"type": "GridLayoutGroup", "constraint": "FixedColumnCount", "constraintCount": 2},
        {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}, {"type": "UIWrapContent", "_renderItems": ["#Row"]})"},
    {"UIWrapVarContent", Nothing, R"({"type": "UIWrapVarContent", "_renderItems": ["#Row"], "_maxGONum": 8})"},
    {"BrelUI.UIContentFiller", Nothing, R"({"type": "VerticalLayoutGroup"},
        {"type": "BrelUI.UIContentFiller", "_isVertical": true, "_renderItems": ["#Row"]})"},
    {"UILoopListView", R"({"type": "ListView", "itemTemplates": ["Row"]},
        {"type": "UILoopListView", "mScrollRect": "#View", "mLoopListView": "#View", "mItemPrefab": "Row"})",
     Nothing},
    {"BrelUI.UIScroller", R"({"type": "Scroller"}, {"type": "BrelUI.UIScroller", "cellPrefabs": ["Row", "Row"]})",
     Nothing},
    {"UIPageView", R"({"type": "UIPageView", "mScrollRect": "#View", "mContent": "Content", "toggleParent": "Dots"})",
     Column},
    {"UIContentScaler", R"({"type": "UIContentScaler", "content": "Content"})", Column},
};

// Doubled braces come out of fmt as single ones; the two bare `{}` take onView and then onContent.
// The fragments are arguments that fmt does not parse, so their braces stay single.
constexpr const char* ScrollView = R"({{"name": "View", "rect": {{"sizeDelta": [300, 300]}},
    "components": [{{"type": "Image"}}, {{"type": "UIScrollView", "content": "Content", "horizontal": false}}, {}],
    "children": [
        {{"name": "Content", "rect": {{"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1]}}, "components": [{}],
         "children": [{{"rect": {{}}}}, {{"rect": {{}}}}, {{"rect": {{}}}}, {{"rect": {{}}}}]}},
        {{"name": "Row", "active": false, "rect": {{}}, "components": [{{"type": "BrelUI.UIScrollSubView"}}]}},
        {{"name": "Dots", "rect": {{}}, "components": [{{"type": "ToggleGroup"}}],
         "children": [{{"rect": {{}}, "components": [{{"type": "Toggle", "group": "#Dots"}}]}}]}}]}})";

} // namespace

std::string RigFor(const std::string& className)
{
    for (const ScrollRig& rig : ScrollRigs)
        if (rig.className == className)
            return fmt::format(ScrollView, rig.onView, rig.onContent);
    return "";
}

} // namespace Testing
