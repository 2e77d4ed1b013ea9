/*
 * Draws small scenes and compares single pixels with colours worked out by hand. The fixture
 * supplies the camera, and Draw returns a picture that is read by world position or by pixel. In
 * the usual view it is 64 pixels wide and high, with 8 pixels to a unit, so the world origin lies
 * at its centre. Canvases reach the renderer through a list shared by the file, which a test fills
 * before it draws.
 */
#include "engine/core/DebugLines.h"
#include "engine/core/Files.h"
#include "engine/device/Screen.h"
#include "engine/graphics/CameraBlur.h"
#include "engine/graphics/CanvasDraw.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/LightProbes.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/graphics/QualitySettings.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/graphics/SortingGroup.h"
#include "engine/graphics/SpriteRenderer.h"
#include "tests/support/NewCounter.h"
#include "tests/support/Picture.h"

namespace {

using namespace Engine;
using namespace Testing;
using Drawing = PictureTest;

std::vector<CanvasDraw> testCanvases;
// Registered once for the whole file. It passes on whatever the list holds at the time, which is
// nothing unless a test has filled it.
const CanvasSource testSource([](std::vector<CanvasDraw>& all) {
    all.insert(all.end(), testCanvases.begin(), testCanvases.end());
});
// Empties the list on a reset, so that the canvases of one test do not show up in another.
const ResetHook dropCanvases([] { testCanvases.clear(); });

Ref<Mesh> RectMesh(Rect rect, Color color)
{
    const auto mesh = New<Mesh>();
    mesh->AddRect(rect, {0, 0, 1, 1}, Color32::From(color));
    mesh->Apply();
    return mesh;
}

/// An image effect that runs what the test gives it.
struct Effect : ImageEffect {
    // The function must be set before the camera draws, since calling an empty one throws.
    void OnImageStep(RenderTexture& source, RenderTexture& destination) override { step(source, destination); }
    std::function<void(RenderTexture&, RenderTexture&)> step;
};

// Pass 0 rotates the channels, so red turns blue and green turns red. Pass 1 adds _Amount to what
// is already there. Pass 2 shows _Other mirrored from left to right.
constexpr const char* Arithmetic = R"(
@shader Test/Arithmetic
@texture _MainTex
@texture _Other
@float _Amount
@pass
@fragment
void main() { fragColor = texture(_MainTex, vUv).gbra; }
@pass
@blend One One
@fragment
void main() { fragColor = vec4(_Amount); }
@pass
@fragment
void main() { fragColor = texture(_Other, vec2(1.0 - vUv.x, vUv.y)); }
)";

TEST_F(Drawing, NearOpaqueThingsHideFarOnesAndTransparentOnesBlendFromFarToNear)
{
    // Three quads lie behind one another here: red in front, a smaller transparent blue that it
    // must hide, and a larger green whose rim shows around it.
    Quad({-2, 0, 0}, {2, 2}, Color::Red);
    Quad({-2, 0, 1}, {3, 3}, Color::Green)->SharedMaterial()->SetRenderQueue(2400);
    Quad({-2, 0, 0.5f}, {1, 1}, Color::Blue, "Transparent");
    const auto near = Quad({2, 0, 0}, {2, 2}, Color::Red.WithAlpha(0.5f), "Transparent");
    const auto far = Quad({2, 0, 1}, {2, 2}, Color::Blue.WithAlpha(0.5f), "Transparent");
    Quad({0, 3, 0}, {1, 1}, Color::White)->GetTransform().SetEulerAngles({0, 180, 0});
    // A negative scale reverses the winding of the triangles, so culling has to allow for it or
    // the quad would vanish like the turned one.
    Quad({0, -3, 0}, {-1, 1}, Color::White);

    Picture picture = Draw();
    EXPECT_THAT(picture.AtWorld({-2, 0, 0}), Shows(Color::Red));
    EXPECT_THAT(picture.AtWorld({-2, 1.25f, 0}), Shows(Color::Green));
    // Far blue over black gives 0.5 blue; near red at half strength then leaves 0.5 red and 0.25
    // blue.
    EXPECT_THAT(picture.AtWorld({2, 0, 0}), Shows({0.5f, 0, 0.25f}));
    EXPECT_THAT(picture.AtWorld({0, 3, 0}), Shows(Color::Black)) << "a back face";
    EXPECT_THAT(picture.AtWorld({0, -3, 0}), Shows(Color::White)) << "a mirrored front face";

    // A higher order draws later whatever the distance, so blue now lies on top and the two
    // amounts change places.
    far->sortingOrder = 1;
    EXPECT_THAT(Draw().AtWorld({2, 0, 0}), Shows({0.25f, 0, 0.5f}));
    // The group's order of 2 counts for the quad inside it and puts red back on top.
    near->Owner().AddComponent<SortingGroup>()->sortingOrder = 2;
    EXPECT_THAT(Draw().AtWorld({2, 0, 0}), Shows({0.5f, 0, 0.25f}));
    near->Owner().SetLayer(9);
    camera->cullingMask = ~Layers::Mask(9);
    EXPECT_THAT(Draw().AtWorld({2, 0, 0}), Shows({0, 0, 0.5f}));
}

TEST_F(Drawing, CanvasesShareTheSortingOrderWithRenderersAndOverlaysComeLast)
{
    // Six indices are the two triangles of one rectangle. The second batch draws the same but is
    // cut to the 8 by 8 pixels in the corner.
    const CanvasBatch whole[] = {{{0, 6}}};
    const CanvasBatch clipped[] = {{.indices = {0, 6}, .clip = Rect{0, 0, 8, 8}}};
    // The overlay is listed first and has the lowest order, yet must end up on top of everything.
    testCanvases = {
        {.overlay = true, .sortingOrder = -5, .mesh = RectMesh({0, 0, 64, 64}, Color::White), .batches = clipped},
        {.camera = camera, .sortingOrder = 20, .mesh = RectMesh({0, -4, 4, 8}, Color::Blue), .batches = whole},
        {.camera = camera, .sortingOrder = 0, .mesh = RectMesh({-4, -4, 8, 8}, Color::Red), .batches = whole}};
    // Its order of 10 falls between the canvases at 0 and 20. It also lies farther away than both,
    // so distance cannot explain the result.
    Quad({0, 0, 5}, {8, 2}, Color::Green, "Sprite")->sortingOrder = 10;

    const Picture picture = Draw();
    EXPECT_THAT(picture.AtWorld({-2, 2, 0}), Shows(Color::Red));
    EXPECT_THAT(picture.AtWorld({-2, 0, 0}), Shows(Color::Green));
    EXPECT_THAT(picture.AtWorld({2, 0, 0}), Shows(Color::Blue));
    // The clip covers pixels 0 to 7, so 7 is the last one inside and 8 shows the canvas beneath.
    EXPECT_THAT(picture.At(7, 7), Shows(Color::White));
    EXPECT_THAT(picture.At(8, 7), Shows(Color::Red));
}

TEST_F(Drawing, AnInstancedDrawKeepsTheValuesThatEachInstanceHadWhenItWasRecorded)
{
    const auto material = New<Material>(Shader::Parse(R"(
@shader Test/Instanced
@instanced _Tint
@float _Gain 1
@vertex
void main() { EmitVertex(ObjectToWorld()); vColor = _Tint; }
@fragment
void main() { fragColor = vColor * _Gain + vec4(vAmbient.rgb, 0.0); }
)"));
    // More than one draw's worth; all but the first and the last are out of sight.
    std::vector<Matrix4> matrices(300, Matrix4::Translate({50, 0, 0}));
    std::vector<Vector4> tints(300);
    std::vector<SphericalHarmonics> probes(300);
    matrices.front() = Matrix4::Translate({-2, 0, 0});
    matrices.back() = Matrix4::Translate({2, 0, 0});
    tints.front() = {1, 0, 0, 1};
    tints.back() = {0, 1, 0, 1};
    // The last instance alone gets light, so a probe given to the wrong instance would show as
    // blue on the left or none on the right.
    probes.back() = SphericalHarmonics::Uniform(Color::Blue);
    PropertyBlock block;
    block.SetVectorArray("_Tint", tints);
    block.SetLightProbes(probes);

    const auto buffer = New<CommandBuffer>();
    buffer->DrawMeshInstanced(Mesh::BuiltIn("Quad"), 0, material, 0, matrices, &block);
    camera->AddCommandBuffer(CameraEvent::AfterOpaque, buffer);
    // The tints and matrices are changed after recording and must not affect the draw. The
    // material is shared and not copied, so its new gain does count.
    block.SetVectorArray("_Tint", {});
    matrices.clear();
    material->SetFloat("_Gain", 0.5f);

    // The buffer stays attached to the camera, so it must still draw after frames have passed.
    RunFrames(3);
    const Picture picture = Draw();
    EXPECT_THAT(picture.AtWorld({-2, 0, 0}), Shows({0.5f, 0, 0}));
    // Green is halved by the gain, whereas the blue from the probe is added afterwards and stays
    // at 1.
    EXPECT_THAT(picture.AtWorld({2, 0, 0}), Shows({0, 0.5f, 1}));
    buffer->Clear();
    EXPECT_THAT(Draw().AtWorld({2, 0, 0}), Shows(Color::Black));
}

TEST_F(Drawing, OneFrameDrawsAndDebugLinesLastOneFrame)
{
    const Matrix4 places[] = {Matrix4::Translate({2, 2, 0}), Matrix4::Translate({2, -2, 0})};
    Graphics::DrawMesh(Mesh::BuiltIn("Quad"), Matrix4::Translate({-2, 2, 0}), Material::BuiltIn("Unlit"));
    Graphics::DrawMeshInstanced(Mesh::BuiltIn("Quad"), 0, Material::BuiltIn("Sprite"), places);
    const Picture first = Draw();
    for (const Vector3 place : {Vector3{-2, 2, 0}, {2, 2, 0}, {2, -2, 0}})
        EXPECT_THAT(first.AtWorld(place), Shows(Color::White));

    const Picture empty = Draw();
    // The three unit quads cover 8 by 8 pixels each, and exactly these must be gone in the second
    // picture.
    EXPECT_EQ(empty.CountDifferences(first), 3 * 8 * 8);
    DebugLines::SetEnabled(true);
    // A pixel is 0.125 units high, so 0.06 puts the line near the middle of a row and not on the
    // border between two.
    DebugLines::Draw({-4, 0.06f, 0}, {4, 0.06f, 0}, Color::Green, 1);
    EXPECT_THAT(Draw().Center(), Shows(Color::Green));
}

TEST_F(Drawing, ASkinnedMeshFollowsItsBones)
{
    const auto rig =
        Spawn(R"({"name": "Rig", "children": [{"name": "Hip", "children": [{"name": "Head", "position": [0, 2, 0]}]},
        {"name": "Body", "components": [{"type": "SkinnedMeshRenderer", "material": "@builtin:UnlitMaterial"}]}]})");
    const auto mesh = RectMesh({-0.5f, 0, 1, 2}, Color::White);
    // Two corners follow bone 0 and two follow bone 1.
    mesh->skin = {{{0}}, {{1}}, {{1}}, {{0}}};
    // A bind pose takes the mesh into the space of its bone at rest. Head rests 2 above Hip, hence
    // the shift down by 2.
    mesh->bindPoses = {{}, Matrix4::Translate({0, -2, 0})};
    mesh->boneNames = {"Hip", "Head"};
    const auto body = rig->GetComponentInChildren<SkinnedMeshRenderer>();
    body->sharedMesh = mesh;
    EXPECT_THAT(Draw().AtWorld({0, 1.8f, 0}), Shows(Color::White));

    // Moving Head by 3 slants the strip. At height 1.8, nine tenths of the way up, its middle has
    // moved by 2.7, while the foot stays at the hip.
    rig->GetTransform().Find("Hip/Head")->SetLocalPosition({3, 2, 0});
    const Picture bent = Draw();
    EXPECT_THAT(bent.AtWorld({0, 1.8f, 0}), Shows(Color::Black));
    EXPECT_THAT(bent.AtWorld({2.7f, 1.8f, 0}), Shows(Color::White));
    EXPECT_THAT(bent.AtWorld({0.1f, 0.1f, 0}), Shows(Color::White));
    // The point lies outside the mesh at rest, so the bounds must follow the bones or the bent
    // part could be culled.
    EXPECT_TRUE(body->WorldBounds().Contains({3.4f, 1.9f, 0}));
}

TEST_F(Drawing, SpritesAndLinesDrawWhereTheyAre)
{
    const auto texture = New<Texture2D>(4, 1);
    texture->SetPixels({Color::Blue, Color::Blue, Color::White, Color::Green});
    texture->filterMode = FilterMode::Point;
    const auto sprite = Make<SpriteRenderer>();
    // Takes the right half of the texture, a white and a green pixel, each one unit wide, with the
    // pivot in the lower left corner. Blue would show if the rectangle were ignored.
    sprite->sprite = Sprite::Create(texture, {2, 0, 2, 1}, {0, 0}, 1);
    // The tint multiplies the texture: white becomes (1, 0.5, 0) and green becomes (0, 0.5, 0).
    sprite->color = {1, 0.5f, 0, 1};
    const auto line = Make<LineRenderer>();
    // The points are relative to the object, so the line appears at height -2.
    line->useWorldSpace = false;
    line->GetTransform().SetPosition({0, -2, 0});
    line->SetPosition(0, {-3, 0, 0});
    line->SetPosition(1, {3, 0, 0});
    // The line narrows to a point. At 0.3 above its middle, the thick end still covers the pixel
    // at -2.5, but the thin end misses the one at 2.5.
    line->endWidth = 0;
    line->startColor = line->endColor = Color::Red;

    const Picture picture = Draw();
    EXPECT_THAT(picture.AtWorld({0.5f, 0.5f, 0}), Shows({1, 0.5f, 0}));
    EXPECT_THAT(picture.AtWorld({1.5f, 0.5f, 0}), Shows({0, 0.5f, 0}));
    EXPECT_THAT(picture.AtWorld({-2.5f, -1.7f, 0}), Shows(Color::Red));
    EXPECT_THAT(picture.AtWorld({2.5f, -1.7f, 0}), Shows(Color::Black));
    // Flipping mirrors the sprite about its pivot, which takes the green pixel from 1.5 to -1.5.
    sprite->flipX = true;
    EXPECT_THAT(Draw().AtWorld({-1.5f, 0.5f, 0}), Shows({0, 0.5f, 0}));
}

TEST_F(Drawing, TheLightShadesFacesAndCastsShadows)
{
    Screen::SetDisplaySize(256, 256);
    camera->orthographic = false;
    camera->GetTransform().SetPositionAndRotation({0, 12, -6}, Quaternion::Euler(63, 0, 0));
    RenderSettings::Current().ambientLight = {0.2f, 0.2f, 0.2f};
    Spawn(R"({"components": [{"type": "MeshRenderer", "mesh": "@builtin:Plane"}]})");
    Spawn(R"({"position": [-2, 2, 0], "components": [{"type": "MeshRenderer", "mesh": "@builtin:Cube"}]})");
    Spawn(R"({"position": [-2, 1, -3], "components": [{"type": "MeshRenderer", "mesh": "@builtin:Capsule"}]})");
    Spawn(R"({"position": [-2, 1, 3], "components": [{"type": "MeshRenderer", "mesh": "@builtin:Cylinder"}]})");
    // The light falls at 45 degrees towards positive x, so a shadow lands as far to the right as
    // its caster is high: the cube at (-2, 2, 0) darkens the ground at the origin.
    const auto light = Spawn(R"({"rotation": [45, 90, 0], "components": [{"type": "Light"}]})")->GetComponent<Light>();
    const auto crowd = New<CommandBuffer>();
    // The sphere is drawn for the light and not for the camera, so it casts a shadow at x = 3
    // without being seen itself.
    crowd->DrawMesh(Mesh::BuiltIn("Sphere"), Matrix4::Translate({1, 2, 0}), Material::BuiltIn("Lit"), 0, 0);
    light->AddCommandBuffer(crowd);

    // The ambient 0.2 plus the cosine of 45 degrees, 0.707, for surfaces that face straight up.
    const Color lit{0.907f, 0.907f, 0.907f};
    const Color shaded = RenderSettings::Current().ambientLight;
    const Picture picture = Draw();
    EXPECT_THAT(picture.AtWorld({3, 0, -3}), Shows(lit));
    EXPECT_THAT(picture.AtWorld({-2, 2.5f, 0}), Shows(lit)) << "the cube's top";
    EXPECT_THAT(picture.AtWorld({-2, 2, 3}), Shows(lit)) << "the cylinder's top";
    // This face looks along z, at right angles to the light, and so gets the ambient light alone.
    EXPECT_THAT(picture.AtWorld({-2, 2, -0.5f}), Shows(shaded)) << "the cube's front";
    EXPECT_THAT(picture.AtWorld({0, 0, 0}), Shows(shaded)) << "the cube's shadow";
    EXPECT_THAT(picture.AtWorld({3, 0, 0}), Shows(shaded)) << "the command buffer's shadow";

    QualitySettings::Current().shadows = ShadowQuality::None;
    EXPECT_THAT(Draw().AtWorld({0, 0, 0}), Shows(lit));
}

TEST_F(Drawing, ProbesAndFogColourWhatIsLit)
{
    Quad({-3, 0, 0}, {1, 1}, Color::White, "Lit");
    Quad({3, 0, 0}, {1, 1}, Color::White, "Lit");
    // The quads are expected to be half fog, so full red from the first probe becomes 0.5 red with
    // 0.5 blue. The second probe gives 0.5 green evenly and another 0.5 towards the camera, which
    // adds up to 1 before the fog halves it.
    const auto lighting = Spawn(R"({"components": [{"type": "SceneLighting", "fog": true, "fogMode": "Linear",
        "fogColor": [0, 0, 1], "fogEndDistance": 20, "lightProbes": {"probes": [
            {"position": [-3, 0, 0], "terms": [[1, 0, 0]]},
            {"position": [3, 0, 0], "terms": [[0, 0.5, 0], [0, 0, 0], [0, -0.5, 0]]}]}}]})");
    const Picture picture = Draw();
    EXPECT_THAT(picture.AtWorld({-3, 0, 0}), Shows({0.5f, 0, 0.5f}));
    EXPECT_THAT(picture.AtWorld({3, 0, 0}), Shows({0, 0.5f, 0.5f}));

    // Removing the component must take the fog and the probes with it and bring back the default
    // ambient light.
    DestroyNow(lighting);
    EXPECT_THAT(Draw().AtWorld({3, 0, 0}), Shows(RenderSettings().ambientLight));
}

TEST_F(Drawing, BlitsChainBlendAndMaySampleTheirOwnDestination)
{
    const auto material = New<Material>(Shader::Parse(Arithmetic));
    const auto source = New<Texture2D>(2, 1);
    source->SetPixels({Color::Red, Color::Green});
    source->filterMode = FilterMode::Point;
    const ScopedRenderTexture a(8, 8), b(4, 4, 0, RenderTextureFormat::RGB565);

    // After this the left half is blue and the right half is red, because the channels of red and
    // green have been rotated.
    Graphics::Blit(*source, *a, material, 0);
    material->SetFloat("_Amount", 0.25f);
    // Adds 0.25 to each channel without clearing, which gives (0.25, 0.25, 1) on the left and (1,
    // 0.25, 0.25) on the right.
    Graphics::Blit(*source, *a, material, 1);
    material->SetTexture("_Other", *a);
    // Reads the texture that it also draws to. The halves must change places whole, which fails if
    // freshly written pixels are read back.
    Graphics::Blit(*source, *a, material, 2);
    Graphics::Blit(*a, *b);

    EXPECT_THAT(Picture::Of(*b).At(0, 1), Shows({1, 0.25f, 0.25f}));
    EXPECT_THAT(Picture::Of(*b).At(3, 1), Shows({0.25f, 0.25f, 1}));
}

TEST_F(Drawing, ImageStepsRunInOrderOnAllThatTheCameraShowsAndOneThatDrawsNothingPassesItOn)
{
    Quad({0, 0, 0}, {8, 4}, Color::Red);
    // This camera covers the right half, draws no objects and clears depth alone, so its effects
    // work on what the first camera left there.
    const auto upper = Spawn(R"({"components": [{"type": "Camera", "depth": 1, "clearFlags": "Depth", "cullingMask": 0,
        "rect": [0.5, 0, 0.5, 1]}]})");
    const auto material = New<Material>(Shader::Parse(Arithmetic));
    material->SetFloat("_Amount", 0.5f);
    // Turns the red quad blue and leaves black as it is.
    upper->AddComponent<Effect>()->step = [&](auto& from, auto& to) { Graphics::Blit(from, to, material, 0); };
    // The failure must be logged once and the picture handed on as if this step were not there.
    upper->AddComponent<Effect>()->step = [](auto&, auto&) { throw std::runtime_error("broken effect"); };
    // Adds 0.5 to its source and leaves the destination untouched, so the source has to be passed
    // on: blue becomes (0.5, 0.5, 1) and black becomes grey.
    upper->AddComponent<Effect>()->step = [&](auto& from, auto&) { Graphics::Blit(from, from, material, 1); };

    const Picture picture = Draw();
    EXPECT_THAT(picture.AtWorld({-1, 0, 0}), Shows(Color::Red));
    EXPECT_THAT(picture.AtWorld({1, 0, 0}), Shows({0.5f, 0.5f, 1}));
    EXPECT_THAT(picture.AtWorld({1, 3, 0}), Shows(Color::Gray));
    EXPECT_EQ(TakeLog(LogKind::Exception).size(), 1u);
    // The textures lent to the steps must be returned even though one of them threw.
    EXPECT_EQ(RenderTexture::TemporaryCount(), 0);
}

TEST_F(Drawing, TheCameraBlurSoftensEdgesByItsSize)
{
    Quad({-2, 0, 0}, {4, 8}, Color::White);
    const Picture sharp = Draw();
    const auto blur = camera->Owner().AddComponent<CameraBlur>();
    const Picture blurred = Draw();
    // The edge of the quad lies at pixel 32. Four pixels to either side, white has spread into the
    // black and black into the white.
    EXPECT_GT(blurred.At(36, 32).r, 0.1f);
    EXPECT_LT(blurred.At(28, 32).r, 0.9f);
    // With size 0 the result must equal the sharp picture in each pixel, not just nearly.
    blur->blurSize = 0;
    EXPECT_EQ(Draw().CountDifferences(sharp), 0);
}

TEST_F(Drawing, ATextureCameraDrawsBeforeTheCameraThatShowsItsTexture)
{
    // Its depth of 5 must not delay it: the quad needs the finished texture in the same picture.
    const auto inner =
        Spawn(R"({"components": [{"type": "Camera", "depth": 5, "cullingMask": 0, "backgroundColor": [0, 1, 0],
        "targetTexture": {"width": 8, "height": 4}}]})")
            ->GetComponent<Camera>();
    Quad({}, {2, 2}, Color::White)->SharedMaterial()->SetMainTexture(inner->targetTexture);
    EXPECT_THAT(Draw().Center(), Shows(Color::Green));
    // The shape comes from the 8 by 4 texture and not from the square screen.
    EXPECT_EQ(inner->Aspect(), 2);
}

TEST_F(Drawing, CameraPointsAndRaysAgreeWithEachOther)
{
    camera->GetTransform().SetPositionAndRotation({1, 9, -4}, Quaternion::Euler(60, 20, 0));
    // The view starts at pixel 16 and is 48 wide, so its centre lies at 40 and not at 32.
    camera->SetPixelRect({16, 0, 48, 64});
    const Vector3 point{2, 0, 3};
    for (const bool orthographic : {false, true}) {
        camera->orthographic = orthographic;
        const Vector3 pixel = camera->WorldToScreenPoint(point);
        const Ray ray = camera->ScreenPointToRay(pixel.XY());
        // The z of a screen point is its depth, which is what lets the way back find the same
        // place.
        EXPECT_THAT(camera->ScreenToWorldPoint(pixel), IsNear(point, 0.01f));
        // The point lies on the ground, so the ray is followed to where its height reaches zero.
        EXPECT_THAT(ray.PointAt(-ray.origin.y / ray.direction.y), IsNear(point, 0.01f));
        const Transform& pose = camera->GetTransform();
        // A point 2 behind the camera still maps to the centre, and its negative depth is what
        // tells it apart from one in front.
        EXPECT_THAT(camera->WorldToScreenPoint(pose.Position() - pose.Forward() * 2), IsNear({40, 32, -2}));
    }
}

TEST_F(Drawing, ThereIsNoContextUntilAPictureIsAskedFor)
{
    Quad({0, 2, 0}, {8, 4}, Color::Red);
    // The blur is there without changing the picture, so that a camera with an image effect is
    // covered too.
    camera->Owner().AddComponent<CameraBlur>()->blurSize = 0;
    RunFrames(3);
    // Even asking whether a shader is supported must not create the context.
    EXPECT_TRUE(Shader::Find("Lit")->IsSupported());
    EXPECT_FALSE(Graphics::HasContext());

    Graphics::SaveScreenshot(TempPath("shot.png"));
    EXPECT_TRUE(Graphics::HasContext());
    const auto saved = Texture2D::DecodePng(*Engine::Files::Read(TempPath("shot.png")));
    // The quad fills the upper half and rows count from the bottom, so a picture saved upside down
    // would fail here.
    EXPECT_EQ(saved->GetPixel(5, 60), Color::Red);
    EXPECT_EQ(saved->GetPixel(5, 5), Color::Black);
}

TEST_F(Drawing, AStillScenesFrameAllocatesNothing)
{
    Quad({}, {1, 1}, Color::Red, "Lit");
    Quad({}, {1, 1}, Color::Red, "Transparent")->Owner().AddComponent<SortingGroup>();
    Make<SpriteRenderer>()->sprite = Sprite::Create(Texture2D::White());
    Make<LineRenderer>();
    Make<Light>();
    camera->Owner().AddComponent<CameraBlur>();
    const Matrix4 places[2];
    // The instanced draw lasts one frame, so it is asked for again each time and counted along
    // with the frame.
    const auto frame = [&] {
        Graphics::DrawMeshInstanced(Mesh::BuiltIn("Cube"), 0, Material::BuiltIn("Lit"), places);
        RunFrames();
    };
    // Without this the frames would run without drawing, and the count would say nothing about the
    // renderer.
    Graphics::SetDrawEveryFrame(true);
    // The first frames may allocate while buffers and caches fill, so they run before the count.
    for (int i = 0; i < 3; ++i)
        frame();
    EXPECT_EQ(CountNewCalls(frame), 0);
    EXPECT_GT(CountNewCalls([] { Make<Light>(); }), 0) << "the count works";
}

} // namespace
