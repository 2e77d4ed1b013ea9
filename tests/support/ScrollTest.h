#pragma once

#include "tests/support/WidgetTest.h"
#include "ui/scrolling/UIScrollView.h"

namespace Testing {

/// A module with one scroll view, control 5. Its script notes an event as "<id>:<value>", a request to fill an item as
/// "<id>:<index>", and no drags or positions unless `noteMoves` is set. It names each item after its index, and then
/// calls the global `onEvent(id, value)`, if there is one.
class ScrollTest : public WidgetTest {
public:
    /// Pieces of JSON. The lists of components and children are without their brackets.
    struct Parts {
        bool horizontal = false;
        std::string view = {};     ///< Further fields of the scroll view.
        std::string beside = {};   ///< Further components on its object.
        std::string content = {};  ///< The components of "Content".
        std::string items = {};    ///< The children of "Content".
        std::string siblings = {}; ///< Objects after "Content".
    };

    ScrollTest();

    /// Replaces the module and the view, which is 500 by 500, with its content in the top left corner. Runs no frame.
    /// Scripts get the globals `view` and `module`.
    void Build(const Parts& parts);
    /// Builds, and answers the first T, which scripts get as the global `widget`.
    template <class T>
    Ref<T> Build(const Parts& parts)
    {
        Build(parts);
        const Ref<T> widget = view->GetComponentInChildren<T>();
        SetGlobal("widget", widget);
        return widget;
    }
    /// Drags the content by exactly that much, 20 pixels or less a frame, and keeps the finger down.
    Finger& Drag(Vector2 pixels);
    /// The names of the content's active children that are in view, from the top left, with spaces between them.
    std::string Visible() const;
    Vector2 Position() const { return view->content->AnchoredPosition(); }

    Ref<UIScrollView> view;
};

} // namespace Testing
