/*
 * Checks the canvas interface from layout through to pixels. Objects are spawned from JSON, and
 * frames run wherever layout has to catch up, except where a test demands the result at once.
 * CanvasTest compares rectangles, text sizes, and rebuild and allocation counts, while
 * CanvasPictureTest draws and compares pixels with what a touch at the same point would hit.
 */
#include "engine/ui/canvas/Canvas.h"
#include "engine/device/Screen.h"
#include "engine/graphics/Sprite.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/canvas/CanvasBatches.h"
#include "engine/ui/canvas/CanvasScaler.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/graphics/Gradient.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/text/TextMesh.h"
#include "tests/support/Finger.h"
#include "tests/support/Picture.h"

using namespace Engine;
using namespace Testing;

namespace {

class CanvasTest : public EngineTest {
public:
    Ref<RectTransform> Add(std::string_view json) { return RectTransform::Of(*Spawn(json, canvas)); }
    /// From the parent's top left corner, y downwards.
    static Rect PlaceOf(const RectTransform& parent, int child)
    {
        // Rectangles have y upwards, so the distance from the top is the parent's upper edge minus
        // the child's upper edge.
        const Rect bounds = Cast<RectTransform>(&parent.GetChild(child))->BoundsIn(parent);
        return {bounds.x - parent.GetRect().x, parent.GetRect().Max().y - bounds.Max().y, bounds.width, bounds.height};
    }

    Ref<RectTransform> canvas = MakeCanvas();
};

TEST_F(CanvasTest, RectanglesFollowTheirParentAndKeepBothPositionsInStep)
{
    const auto parent = Add(R"({"rect": {"sizeDelta": [200, 100], "pivot": [0, 1]}, "children": [
        {"rect": {"anchorMin": [0, 0], "anchorMax": [1, 0.5], "offsetMin": [10, 5], "offsetMax": [-30, 0]}}]})");
    RectTransform& child = *Cast<RectTransform>(&parent->GetChild(0));
    // The anchors span the full width and the lower half: 200 - 10 - 30 = 160 wide and 50 - 5 = 45
    // high, starting 50 below the top. With the parent at 400 by 200 the same offsets give 360 by
    // 95.
    EXPECT_EQ(PlaceOf(*parent, 0), (Rect{10, 50, 160, 45}));
    parent->SetSizeDelta({400, 200});
    EXPECT_EQ(PlaceOf(*parent, 0), (Rect{10, 100, 360, 95}));
    EXPECT_EQ(PlaceOf(*Instantiate(parent, canvas), 0), (Rect{10, 100, 360, 95}));

    const Vector2 anchored = child.AnchoredPosition();
    child.SetLocalPosition(child.LocalPosition() + Vector3{7, 8, 0});
    EXPECT_EQ(child.AnchoredPosition(), (anchored + Vector2{7, 8}));
    // One component that is not a number rejects the whole size, including the valid 1.
    child.SetSizeDelta({NAN, 1});
    EXPECT_EQ(child.Size(), (Vector2{360, 95}));

    const Vector3 world = child.Position();
    child.SetParent(canvas, Keep::WorldPose);
    EXPECT_THAT(child.Position(), IsNear(world));
}

TEST_F(CanvasTest, ASceneWithItsOwnCameraAndANestedCanvasLoadsWhole)
{
    // The canvas refers by name to a camera defined elsewhere in the same scene and has another
    // canvas inside it, so loading has to resolve the reference and cope with the nesting.
    WriteFile("package/scenes/Menu.scene.json", R"({"objects": [{"name": "Eye", "components": [{"type": "Camera"}]},
        {"rect": {}, "components": [{"type": "Canvas", "worldCamera": "#Eye"}],
         "children": [{"name": "Inner", "rect": {}, "components": [{"type": "Canvas"}]}]}]})");
    Scenes::Load("Menu");
    RunFrames();
    EXPECT_TRUE(SceneObject::Find("Inner"));
}

TEST_F(CanvasTest, ARootCanvasFitsTheScreenAtOnceAndGivesUpThatPlaceWhenNested)
{
    Screen::SetDisplaySize(1080, 2400);
    Screen::SetSafeArea({0, 0, 1080, 2280});
    const auto root = RectTransform::Of(*Spawn(R"({"rect": {"sizeDelta": [30, 40]}, "components": [{"type": "Canvas"},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [720, 1280]}],
        "children": [{"rect": {}, "components": [{"type": "SafeAreaInset"}]}]})"));
    // Scales of 1080 / 720 = 1.5 and 2400 / 1280 = 1.875 are possible; the width decides at first,
    // giving 720 by 1600. This is checked before a frame has run, because the size must be right
    // as soon as the canvas exists.
    EXPECT_EQ(root->Size(), (Vector2{720, 1600}));
    EXPECT_THAT(root->WorldCorners()[2], IsNear({1080, 2400, 0}));
    RunFrames();
    // The safe area leaves out 120 pixels at the top, which are 80 units at scale 1.5. Unlike the
    // canvas size, the inset is read after a frame.
    EXPECT_NEAR(PlaceOf(*root, 0).y, 80, 0.01f);
    // Shrink takes the larger scale, 1.875, so the canvas becomes 576 by 1280.
    root->GetComponent<CanvasScaler>()->SetScreenMatchMode(CanvasScaler::ScreenMatchMode::Shrink);
    EXPECT_EQ(root->Size(), (Vector2{576, 1280}));

    // Under another canvas the root stops following the screen and takes back the size it was
    // spawned with and a scale of 1.
    root->SetParent(canvas, Keep::LocalPose);
    EXPECT_EQ(root->Size(), (Vector2{30, 40}));
    EXPECT_EQ(root->LocalScale(), Vector3::One);
}

TEST_F(CanvasTest, GroupsPlaceActiveChildrenAndFittersFollow)
{
    const auto column = Add(R"({"rect": {"sizeDelta": [200, 10]}, "components": [
        {"type": "VerticalLayoutGroup", "spacing": 10, "padding": {"left": 4, "top": 5, "bottom": 7},
         "childAlignment": "UpperRight"}, {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}],
        "children": [{"rect": {}}, {"rect": {"sizeDelta": [50, 30]}},
                     {"rect": {}, "components": [{"type": "LayoutElement", "ignoreLayout": true}]}]})");
    const auto row = Add(R"({"rect": {"sizeDelta": [400, 50]}, "components": [
        {"type": "HorizontalLayoutGroup", "childControlWidth": true, "childControlHeight": true,
         "childForceExpandHeight": true}], "children": [
        {"rect": {}, "components": [{"type": "LayoutElement", "preferredWidth": 100, "flexibleWidth": 1}]},
        {"rect": {}, "components": [{"type": "LayoutElement", "minWidth": 60, "flexibleWidth": 3}]}]})");
    const auto grid = Add(R"({"rect": {"sizeDelta": [130, 0]}, "components": [
        {"type": "GridLayoutGroup", "cellSize": [60, 20], "spacing": [10, 5]},
        {"type": "ContentSizeFitter", "verticalFit": "MinSize"}], "children": [{"rect": {}}, {"rect": {}}, {"rect": {}}]})");
    RunFrames();
    // A rectangle without a size is 100 by 100, so the column needs 5 + 100 + 10 + 30 + 7 = 152;
    // the child that ignores layout adds nothing. The second child starts at 5 + 100 + 10 = 115
    // and ends at the right edge.
    EXPECT_EQ(column->Size().y, 152);
    EXPECT_EQ(PlaceOf(*column, 1), (Rect{150, 115, 50, 30}));
    // The row has 400 - 100 - 60 = 240 to spare, shared 1 to 3: the first child gets 160 and the
    // second 60 + 180 = 240.
    EXPECT_EQ(PlaceOf(*row, 1), (Rect{160, 0, 240, 50}));
    // Two cells and a gap fill the width of 130 exactly, so three cells make two rows: 20 + 5 + 20
    // = 45.
    EXPECT_EQ(grid->Size().y, 45);
    EXPECT_EQ(PlaceOf(*grid, 1), (Rect{70, 0, 60, 20}));
    EXPECT_EQ(PlaceOf(*grid, 2), (Rect{0, 25, 60, 20}));

    // An inactive child takes neither room nor spacing, leaving 5 + 30 + 7 = 42. With 110 units
    // the row is too narrow for 100 + 60, so the second child keeps its minimum of 60 and the
    // first shrinks to 50. The grid follows the new order of siblings.
    column->GetChild(0).Owner().SetActive(false);
    row->SetSizeDelta({110, 50});
    grid->GetChild(2).SetAsFirstSibling();
    RunFrames();
    EXPECT_EQ(column->Size().y, 42);
    EXPECT_EQ(PlaceOf(*row, 1), (Rect{50, 0, 60, 50}));
    EXPECT_EQ(PlaceOf(*grid, 0), (Rect{0, 0, 60, 20}));

    column->GetComponent<LayoutGroup>()->SetPadding(New<RectOffset>(0, 0, 100, 0));
    // Rebuilds without waiting for a frame: padding of 100 plus the one active child of 30.
    LayoutRebuilder::ForceRebuildLayoutImmediate(*column);
    EXPECT_EQ(column->Size().y, 130);
}

TEST_F(CanvasTest, AWrappedTextGetsItsHeightFromTheWidthThatItsGroupGaveIt)
{
    const auto column = Add(R"({"rect": {"sizeDelta": [150, 0]}, "components": [
        {"type": "VerticalLayoutGroup", "childControlWidth": true, "childControlHeight": true},
        {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}],
        "children": [{"rect": {}, "components": [{"type": "Text", "fontSize": 30, "text": "one"}]}]})");
    const auto text = column->GetComponentInChildren<Text>();
    RunFrames();
    const float oneLine = column->Size().y;
    // The height depends on the wrapping, and that on the width of 150 that the group hands out,
    // so widths must be settled before heights. Three words on three lines then need about three
    // times the height of one.
    text->SetText("first second third");
    RunFrames();
    EXPECT_EQ(text->Generator().LineCount(), 3);
    EXPECT_NEAR(column->Size().y, 3 * oneLine, 3);
}

TEST_F(CanvasTest, AStillScreenRebuildsAndAllocatesNothingAndNeighboursAreOneDraw)
{
    const auto screen = Add(R"({"rect": {"sizeDelta": [400, 600]}, "components": [{"type": "Image"},
        {"type": "ScrollView", "content": "Content"}], "children": [
        {"rect": {}, "components": [{"type": "Image", "color": "red"}, {"type": "Button"}]},
        {"name": "Content", "rect": {}, "components": [{"type": "VerticalLayoutGroup"},
            {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}], "children": [
            {"rect": {}, "components": [{"type": "Text", "text": "Latin"}]},
            {"rect": {}, "components": [{"type": "Text", "text": "日本語 ไทย", "fontSize": 20}]}]}]})");
    const auto text = screen->GetComponentInChildren<Text>();
    Canvas& drawn = *canvas->GetComponent<Canvas>();
    std::vector<CanvasDraw> draws;
    // Clearing keeps the vector's capacity, so collecting again needs no new memory once it has
    // grown.
    const auto runAndCollect = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            RunFrames();
            draws.clear();
            CanvasSource::CollectAll(draws);
        }
    };
    // Lets layout, meshes and buffers settle before the counters below are read.
    runAndCollect(3);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].batches.size(), 2u);

    const unsigned meshVersion = text->MeshVersion();
    const int merges = drawn.Batches().MergeCount();
    // Counts from here on, so it comes after everything that the test itself has to allocate.
    const AllocationCounter allocations;
    runAndCollect(10);
    EXPECT_EQ(allocations.Count(), 0);
    EXPECT_EQ(drawn.Batches().MergeCount(), merges);

    // Moving the whole screen may merge the batches once more, but must leave the text's own mesh
    // as it was.
    screen->SetAnchoredPosition({5, 5});
    runAndCollect(1);
    EXPECT_EQ(drawn.Batches().MergeCount(), merges + 1);
    EXPECT_EQ(text->MeshVersion(), meshVersion);
}

TEST(GradientTest, BlendsColourAndAlphaApartAndHoldsItsEnds)
{
    const Gradient gradient{{{Color::Red, 0.25f}, {Color::Blue, 0.75f}}, {{0, 0}, {1, 1}}};
    // Colour and alpha have separate keys. At 0.1 the colour is still held at red, whose first key
    // is at 0.25, while alpha has risen to 0.1. A time of 7 is held at the last keys.
    EXPECT_EQ(gradient.Evaluate(0.1f), Color::Red.WithAlpha(0.1f));
    EXPECT_EQ(gradient.Evaluate(0.5f), (Color{0.5f, 0, 0.5f, 0.5f}));
    EXPECT_EQ(gradient.Evaluate(7), Color::Blue);
}

class CanvasPictureTest : public PictureTest {
public:
    // The hits come sorted with the front one first, and an empty string means that nothing was
    // hit.
    static std::string Topmost(Vector2 point)
    {
        const auto hits = EventSystem::Current().RaycastAll(point);
        return hits.empty() ? "" : hits.front().sceneObject->name;
    }
};

TEST_F(CanvasPictureTest, DrawingAndHitsAgreeOnOrderMasksAndGroupsInEveryScreenMode)
{
    // Around the centre at 32, Over reaches to 36, the mask to 44 and Back to 56, so the points
    // 32, 42, 46 and 60 each fall in a different region. Front is larger than its mask and must be
    // cut off for drawing and for touches alike. Over comes first among its siblings and would lie
    // at the bottom without its own sorting order.
    const auto root = Spawn(R"({"rect": {}, "components": [{"type": "Canvas", "planeDistance": 5},
        {"type": "GraphicRaycaster"}], "children": [
        {"name": "Over", "rect": {"sizeDelta": [8, 8]}, "components": [{"type": "Image", "color": [0, 0, 1]},
            {"type": "Canvas", "overrideSorting": true, "sortingOrder": 29000}, {"type": "GraphicRaycaster"}]},
        {"name": "Back", "rect": {"sizeDelta": [48, 48]}, "components": [{"type": "Image", "color": [1, 0, 0]}]},
        {"name": "Mask", "rect": {"sizeDelta": [24, 24]}, "components": [{"type": "RectMask"}, {"type": "CanvasGroup"}],
         "children": [{"name": "Front", "rect": {}, "components": [{"type": "Image", "color": [0, 1, 0]}]}]}]})");
    const auto group = root->GetComponentInChildren<CanvasGroup>();
    for (const RenderMode mode : {RenderMode::ScreenSpaceOverlay, RenderMode::ScreenSpaceCamera}) {
        root->GetComponent<Canvas>()->SetWorldCamera(camera);
        root->GetComponent<Canvas>()->SetRenderMode(mode);
        // Restores what the end of the previous round changed; otherwise the second mode would
        // start with a half-transparent group that lets touches through.
        group->SetAlpha(1);
        group->SetBlocksRaycasts(true);
        const Picture picture = Draw();
        for (const auto& [x, name, color] : {std::tuple(32, "Over", Color::Blue),
                                             {42, "Front", Color::Green},
                                             {46, "Back", Color::Red},
                                             {60, "", Color::Black}}) {
            EXPECT_THAT(picture.At(x, 32), Shows(color)) << name;
            EXPECT_EQ(Topmost({static_cast<float>(x), 32}), name);
        }
        group->SetAlpha(0.5f);
        group->SetBlocksRaycasts(false);
        // Half of green over red gives (0.5, 0.5, 0). With blocking off, the touch passes through
        // to Back although Front is still visible.
        EXPECT_THAT(Draw().At(42, 32), Shows({0.5f, 0.5f, 0}));
        EXPECT_EQ(Topmost({42, 32}), "Back");
    }

    const auto back = root->GetTransform().Find("Back")->GetComponent<Graphic>();
    // Taken off the canvas's list, the graphic can't be hit. Switching it off and on has to
    // register it again.
    root->GetComponent<Canvas>()->UnregisterGraphic(*back);
    EXPECT_EQ(Topmost({46, 32}), "");
    back->SetEnabled(false);
    back->SetEnabled(true);
    EXPECT_EQ(Topmost({46, 32}), "Back");
}

TEST_F(CanvasPictureTest, ImagesSliceTileAndFill)
{
    // A white picture with a red column, four pixels wide, on its left.
    const auto texture = New<Texture2D>(16, 16);
    for (int i = 0; i < 16 * 16; ++i)
        texture->SetPixel(i % 16, i / 16, i % 16 < 4 ? Color::Red : Color::White);
    texture->Apply();
    const auto sprite = Sprite::Create(texture);
    // The border matches the width of the red column, so slicing keeps the red at four pixels
    // however large the image is.
    sprite->border = {4, 4, 4, 4};
    const auto image = Spawn(R"({"rect": {"sizeDelta": [64, 64]}, "components": [{"type": "Image"}]})", MakeCanvas())
                           ->GetComponent<Image>();
    image->SetSprite(sprite);
    // Stays set for the cases that are not Filled as well, which must ignore it.
    image->SetFillAmount(0.3f);
    image->SetFillOrigin(0);

    // Simple stretches the picture four times, so red reaches x = 16; Sliced keeps it at 4. Tiled
    // repeats every 16 pixels, and 34 lies 2 into the third copy. Filled shows 0.3 * 64 = 19.2
    // pixels, between 10 and 22 or between 16 and 22. Radial360 covers 108 degrees clockwise from
    // the bottom: (8, 36) lies at about 99 degrees and is drawn, (8, 48) at about 124 is not, and
    // (40, 8) is on the side that the sweep hasn't reached.
    const struct {
        ImageType type;
        FillMethod method;
        Vector2Int point;
        Color color;
    } cases[] = {{ImageType::Simple, {}, {10, 30}, Color::Red},
                 {ImageType::Sliced, {}, {10, 30}, Color::White},
                 {ImageType::Sliced, {}, {2, 30}, Color::Red},
                 {ImageType::Tiled, {}, {34, 30}, Color::Red},
                 {ImageType::Filled, FillMethod::Horizontal, {10, 30}, Color::Red},
                 {ImageType::Filled, FillMethod::Horizontal, {22, 30}, Color::Black},
                 {ImageType::Filled, FillMethod::Vertical, {40, 16}, Color::White},
                 {ImageType::Filled, FillMethod::Vertical, {40, 22}, Color::Black},
                 {ImageType::Filled, FillMethod::Radial360, {8, 36}, Color::Red},
                 {ImageType::Filled, FillMethod::Radial360, {8, 48}, Color::Black},
                 {ImageType::Filled, FillMethod::Radial360, {40, 8}, Color::Black}};
    for (const auto& [type, method, point, color] : cases) {
        image->SetImageType(type);
        image->SetFillMethod(method);
        EXPECT_THAT(Draw().At(point.x, point.y), Shows(color)) << point.x << ", " << point.y;
    }
}

TEST_F(CanvasPictureTest, AWorldLabelIsDrawnAroundItsObject)
{
    const auto label = Make<TextMesh>();
    // The quad is a solid block in the text's colour, so the centre pixel doesn't depend on the
    // shape of a letter.
    label->text = "<color=#00FF00><quad></color>";
    const Picture picture = Draw();
    EXPECT_THAT(picture.Center(), Shows(Color::Green));
    EXPECT_THAT(picture.AtWorld({3, 0, 0}), Shows(Color::Black));
    // Emptying the text must also remove what was drawn before.
    label->text = "";
    EXPECT_THAT(Draw().Center(), Shows(Color::Black));
}

} // namespace
