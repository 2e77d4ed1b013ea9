#include "bench/Bench.h"
#include "engine/Engine.h"
#include "engine/assets/Json.h"
#include "engine/graphics/CanvasDraw.h"
#include "engine/scene/Frame.h"
#include "engine/ui/scrolling/ListView.h"
#include "engine/ui/text/Text.h"

using namespace Engine;

namespace {

constexpr const char* ListScreen = R"({"rect": {}, "components": [{"type": "Canvas"}], "children": [{
    "rect": {"sizeDelta": [600, 1000]},
    "components": [{"type": "ScrollView", "content": "Content", "horizontal": false}, {"type": "RectMask"},
                   {"type": "ListView", "itemTemplates": ["Row"]}],
    "children": [
        {"name": "Content", "rect": {"sizeDelta": [600, 0]}},
        {"name": "Row", "rect": {"sizeDelta": [600, 80]}, "components": [{"type": "Image"}], "children": [
            {"rect": {"sizeDelta": [560, 60]}, "components": [{"type": "Text", "fontSize": 32}]}]}]}]})";
constexpr int FramesEachWay = 60;
constexpr float UnitsPerFrame = 50;

/// One frame of scrolling back and forth in the middle of the list, with the canvas's batches made.
double SecondsPerFrame(int rows)
{
    const Ref<SceneObject> screen = Instantiate(Json::LoadTemplate(ListScreen, "ListScreen"));
    const Ref<ListView> list = screen->GetComponentInChildren<ListView>();
    list->Init(rows, [](Ref<ListView> view, int index) {
        const Ref<RectTransform> row = view->TakeItem("Row");
        row->GetComponentInChildren<Text>()->SetText(Strings::Format("Row {0:d6}", index));
        return row;
    });
    list->MoveToIndex(rows / 2 - 20, 0);

    ScrollView& view = *list->GetScrollView();
    std::vector<CanvasDraw> draws;
    int frame = 0;
    const double seconds = Bench::SecondsPerCall(8 * FramesEachWay, [&] {
        const float step = frame++ / FramesEachWay % 2 == 0 ? UnitsPerFrame : -UnitsPerFrame;
        view.SetContentAnchoredPosition(view.content->AnchoredPosition() + Vector2::Up * step);
        Frame::Run();
        draws.clear();
        CanvasSource::CollectAll(draws);
    });
    DestroyNow(screen);
    return seconds;
}

const Bench::Figure listScroll("list-scroll", [] { return SecondsPerFrame(100'000) / SecondsPerFrame(100); });

} // namespace
