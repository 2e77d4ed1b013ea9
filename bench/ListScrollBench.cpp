/*
 * Measures how much slower a scrolled frame of a list gets when the list grows from 100 rows to
 * 100,000, for two list implementations. Each builds a screen from its JSON template, fills rows
 * through the same FillRow, moves to MiddleRow and hands the screen to SecondsPerFrame, which
 * scrolls it back and forth and then destroys it. The figures are the long list's time over the
 * short one's, so about 1 means that the row count does not matter.
 */
#include "bench/Bench.h"
#include "engine/Engine.h"
#include "engine/assets/Json.h"
#include "engine/graphics/CanvasDraw.h"
#include "engine/scene/Frame.h"
#include "engine/ui/scrolling/ListView.h"
#include "engine/ui/text/Text.h"
#include "ui/lists/UIWrapContent.h"
#include "ui/scrolling/UIScrollView.h"

using namespace Engine;

namespace {

constexpr const char* ListViewScreen = R"({"rect": {}, "components": [{"type": "Canvas"}], "children": [{
    "rect": {"sizeDelta": [600, 1000]},
    "components": [{"type": "ScrollView", "content": "Content", "horizontal": false}, {"type": "RectMask"},
                   {"type": "ListView", "itemTemplates": ["Row"]}],
    "children": [
        {"name": "Content", "rect": {"sizeDelta": [600, 0]}},
        {"name": "Row", "rect": {"sizeDelta": [600, 80]}, "components": [{"type": "Image"}], "children": [
            {"rect": {"sizeDelta": [560, 60]}, "components": [{"type": "Text", "fontSize": 32}]}]}]}]})";
constexpr const char* WrapScreen = R"({"rect": {}, "components": [{"type": "Canvas"}], "children": [{
    "rect": {"sizeDelta": [600, 1000]},
    "components": [{"type": "UIScrollView", "content": "Content", "horizontal": false}, {"type": "RectMask"}],
    "children": [
        {"name": "Content", "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "sizeDelta": [600, 0]},
         "components": [{"type": "VerticalLayoutGroup"}, {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"},
                        {"type": "UIWrapContent", "_renderItems": ["../Row"]}]},
        {"name": "Row", "active": false, "rect": {"sizeDelta": [600, 80]}, "components": [{"type": "Image"}],
         "children": [{"rect": {"sizeDelta": [560, 60]}, "components": [{"type": "Text", "fontSize": 32}]}]}]}]})";
constexpr int FramesEachWay = 60;
constexpr float UnitsPerFrame = 50;
constexpr float RowHeight = 80;

void FillRow(const Component& row, int index)
{
    // The number is padded to six digits, so that row 30 reads "Row 000030" and short and long
    // lists draw texts of equal length.
    row.GetComponentInChildren<Text>()->SetText(Strings::Format("Row {0:d6}", index));
}

/// Fills the rows as a screen's script would.
struct RowFiller : UIMod {
    void OnEvent(int eventID, int, const Any& value) override
    {
        if (eventID != UIEVENT::WRAPCONTENT_ONITEMUPDATE)
            return;
        // The request holds the row's index first, then the Transform to fill.
        const List<Any>& request = *value.As<List<Any>>();
        FillRow(**request[1].As<Ref<Transform>>(), *request[0].As<int>());
    }
};

// The row to start from, 20 before the middle so that the scrolling stays inside even the short
// list: 100 rows start at row 30, travel 60 * 50 = 3000 units or 37.5 rows of 80, and the view of
// 1000 units then ends at row 80.
int MiddleRow(int rows)
{
    return rows / 2 - 20;
}

/// One frame of scrolling back and forth, with the canvas's batches made. Destroys the screen.
double SecondsPerFrame(SceneObject& screen)
{
    ScrollView& view = *screen.GetComponentInChildren<ScrollView>();
    std::vector<CanvasDraw> draws;
    int frame = 0;
    const double seconds = Bench::SecondsPerCall(8 * FramesEachWay, [&] {
        // Frames 0 to 59 add 50 units each and frames 60 to 119 take them away again, so 480 calls
        // make four round trips and end where they began.
        const float step = frame++ / FramesEachWay % 2 == 0 ? UnitsPerFrame : -UnitsPerFrame;
        view.SetContentAnchoredPosition(view.content->AnchoredPosition() + Vector2::Up * step);
        Frame::Run();
        draws.clear();
        CanvasSource::CollectAll(draws);
    });
    // The screen has to go before the next measurement, whose frames and batches would otherwise
    // include it.
    DestroyNow(screen);
    return seconds;
}

double WrapContentFrame(int rows)
{
    const Ref<SceneObject> screen = Instantiate(Json::LoadTemplate(WrapScreen, "WrapScreen"));
    const Ref<UIScrollView> view = screen->GetComponentInChildren<UIScrollView>();
    view->uiMod = New<RowFiller>();
    screen->GetComponentInChildren<UIWrapContent>()->SetDataNum(rows, false, false);
    Frame::Run();
    view->SetContentPos(Vector2::Up * (RowHeight * static_cast<float>(MiddleRow(rows))));
    Frame::Run();
    return SecondsPerFrame(*screen);
}

double ListViewFrame(int rows)
{
    const Ref<SceneObject> screen = Instantiate(Json::LoadTemplate(ListViewScreen, "ListViewScreen"));
    const Ref<ListView> list = screen->GetComponentInChildren<ListView>();
    list->Init(rows, [](Ref<ListView> view, int index) {
        const Ref<RectTransform> row = view->TakeItem("Row");
        FillRow(*row, index);
        return row;
    });
    list->MoveToIndex(MiddleRow(rows), 0);
    return SecondsPerFrame(*screen);
}

const Bench::Figure listScroll("list-scroll", [] { return WrapContentFrame(100'000) / WrapContentFrame(100); });
const Bench::Figure listViewScroll("list-view-scroll", [] { return ListViewFrame(100'000) / ListViewFrame(100); });

} // namespace
