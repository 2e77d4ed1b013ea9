/*
 * Draws crowds of instances through CrowdRenderer and checks the pixels, the recorded draw
 * commands and the allocations. CrowdTest uses the sample monster as it is, while CrowdSquaresTest
 * swaps in a plain square and a tiny animation sheet, so that the place of a white pixel tells
 * which matrix was used. A CrowdRenderTask offers its mesh, material and bounds to the renderer,
 * and the BakedAnimator beside it supplies the frame and the fade. Draw() runs a frame itself,
 * which counts wherever a test depends on time. Blob shadows are separate: FakeShadow keeps its
 * own list of units and one switch for them all.
 */
#include "engine/device/Device.h"
#include "engine/device/Screen.h"
#include "engine/graphics/CommandBuffer.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/LightProbes.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/physics/SphereCollider.h"
#include "render/crowd/BakedAnimationSheet.h"
#include "render/crowd/BakedAnimator.h"
#include "render/crowd/CrowdRenderTask.h"
#include "render/crowd/FakeShadow.h"
#include "tests/support/Picture.h"

#include <glm/gtc/packing.hpp>

using namespace Engine;
using Testing::Picture;
using Testing::Shows;

namespace {

/// The sample's monster, its renderer and its blob shadows, under a white ambient light.
class CrowdTest : public Testing::PictureTest {
protected:
    CrowdTest()
    {
        LoadSampleBundle("base/crowd");
        RenderSettings::Current().ambientLight = Color::White;
        crowd = Spawn(R"({"template": "@CrowdDrawing"})")->GetComponent<CrowdRenderer>();
    }

    static Ref<CrowdRenderTask> Monster(Vector3 position)
    {
        const Ref<SceneObject> monster = Spawn(R"({"template": "@CrowdMonster"})");
        monster->GetTransform().SetPosition(position);
        return monster->GetComponent<CrowdRenderTask>();
    }

    /// A white floor, seen from above.
    void LookDownOnFloor() const
    {
        // The camera is turned to look straight down, and the quad is laid flat to face it.
        camera->GetTransform().SetPositionAndRotation({0, 10, 0}, Quaternion::Euler(90, 0, 0));
        Quad({}, {20, 20}, Color::White, "Lit")->GetTransform().SetEulerAngles({90, 0, 0});
    }

    /// Of the instances in the first recorded draw.
    std::vector<float> DrawnXs() const
    {
        std::vector<float> xs;
        const auto commands = camera->CommandBuffers(CameraEvent::AfterOpaque).at(0)->Commands();
        if (!commands.empty())
            for (const Matrix4& matrix : commands.front().matrices)
                xs.push_back(matrix.columns[3].x);
        return xs;
    }

    // As a member initializer this loads the shaders before the constructor's body loads the crowd
    // bundle, and early enough for the derived fixture's material.
    Ref<AssetBundle> shaders = LoadSampleShaders();
    Ref<CrowdRenderer> crowd;
};

/// White unit squares on the second of two bones, which the sheet moves: in "Idle" to (-2, 0) and then, after half a
/// second, to (-2, 2); in "Walk" to (2, 0).
class CrowdSquaresTest : public CrowdTest {
protected:
    CrowdSquaresTest()
    {
        sheet->FrameRate = sheet->BoneCount = 2;
        // A matrix takes three texels, so the second one covers texels 3 to 5 and crosses from the
        // first row into the next.
        sheet->TextureWidth = sheet->TextureHeight = 5; // So that matrices straddle its rows.
        // A frame is two matrices, one for each bone. "Idle" has 4 / 2 = 2 frames of half a
        // second, and "Walk" has a single frame that starts at matrix 4.
        sheet->Clips = {{"Idle", Strings::NameHash("Idle"), 0, 4, {}}, {"Walk", Strings::NameHash("Walk"), 4, 2, {}}};
        sheet->RawTexture = New<TextAsset>();
        for (const Vector2 offset : {Vector2{-2, 0}, Vector2{-2, 2}, Vector2{2, 0}}) {
            // The first bone is moved far out of view, so a square that follows the wrong bone
            // disappears.
            AppendTranslation({50, 50});
            AppendTranslation(offset);
        }
        // The six matrices fill 18 texels, or 144 bytes. The rest is padded with zeros to the full
        // 25 texels of 8 bytes.
        sheet->RawTexture->text.resize(5 * 5 * 8);
        crowd->AnimationSheet = sheet;

        square->AddRect({-0.5f, -0.5f, 1, 1});
        square->skin.assign(4, {.bones = {1}});
        square->Apply();
    }

    // Appends the top three rows of a matrix as four 16-bit floats each, 24 bytes in all.
    void AppendTranslation(Vector2 offset) const
    {
        for (const glm::vec4 row : {glm::vec4(1, 0, 0, offset.x), {0, 1, 0, offset.y}, {0, 0, 1, 0}}) {
            const std::uint64_t texel = glm::packHalf4x16(row);
            sheet->RawTexture->text.append(reinterpret_cast<const char*>(&texel), sizeof texel);
        }
    }

    // The bounds are centred on the task's own position, not on the place to which the bone moves
    // the square.
    Ref<CrowdRenderTask> Square(Vector3 position) const
    {
        const Ref<CrowdRenderTask> task = Monster(position);
        task->mesh = square;
        task->material = white;
        task->BoundingCenter = {};
        task->BoundingRadius = 1;
        return task;
    }

    Ref<BakedAnimationSheet> sheet = New<BakedAnimationSheet>();
    Ref<Mesh> square = New<Mesh>();
    Ref<Material> white = New<Material>(shaders->Load<Shader>("Crowd"));
};

TEST_F(CrowdSquaresTest, SkinsEachInstanceFromTheTextureAndCrossFades)
{
    // Stays on the first frame of "Idle", two to the left of its position. It shows that each
    // instance has its own time.
    Square({0, -3, 0})->GetComponent<BakedAnimator>()->speed = 0;
    const Ref<BakedAnimator> animator = Square({})->GetComponent<BakedAnimator>();
    Square({30, 0, 0}); // Culled, which must not shift the others' frames.
    const auto expectSquareAt = [](Vector3 position) {
        const Picture picture = Draw();
        EXPECT_THAT(picture.AtWorld(position), Shows(Color::White));
        // The square reaches 0.5 from its middle, so 0.7 to each side must be black. A square
        // drawn at an old place or twice would show up.
        for (const Vector3 beside : {Vector3::Left, Vector3::Right, Vector3::Up, Vector3::Down})
            EXPECT_THAT(picture.AtWorld(position + beside * 0.7f), Shows(Color::Black));
        EXPECT_THAT(picture.AtWorld({-2, -3, 0}), Shows(Color::White)) << "the frozen one";
    };
    expectSquareAt({-2, 0, 0});
    // This passes the change of frame at 0.5 seconds. The fade below ends before 1 second, where
    // "Idle" would start again.
    RunSeconds(0.55f);
    expectSquareAt({-2, 2, 0});

    // The fade takes nine frames.
    animator->SetFloat("MoveSpeed", 1);
    // With the frame that Draw() runs this makes three of nine, a third of the way.
    RunFrames(2);
    expectSquareAt(Vector3::Lerp({-2, 2, 0}, {2, 0, 0}, 1 / 3.0f));
    RunFrames(5);
    // The first pass draws the ninth frame of the fade and the others the frames after it. The
    // square must not jump when "Walk" becomes the current state.
    for (int frame = 0; frame < 4; ++frame)
        expectSquareAt({2, 0, 0});
}

TEST_F(CrowdSquaresTest, ATextureThatIsTooShortLeavesTheBindPose)
{
    // One byte less than the texture's size is enough to turn skinning off, so the square stays at
    // its own position.
    sheet->RawTexture->text.pop_back();
    Square({});
    EXPECT_THAT(Draw().Center(), Shows(Color::White));
}

TEST_F(CrowdSquaresTest, EachInstanceIsLitByTheProbesAtItsPlace)
{
    const Ref<LightProbes> probes = New<LightProbes>();
    probes->probes = {{{0, 2, 0}, {{1, 0, 0}}}, {{0, -2, 0}, {{0, 0, 1}}}};
    RenderSettings::Current().lightProbes = probes;
    // The squares share a mesh and a material, so their colours can differ only through what is
    // passed for each instance. The third is out of view.
    for (const float y : {2, -2, 40})
        Square({0, y, 0});
    const Picture picture = Draw();
    EXPECT_THAT(picture.AtWorld({-2, 2, 0}), Shows(Color::Red));
    EXPECT_THAT(picture.AtWorld({-2, -2, 0}), Shows(Color::Blue));
}

TEST_F(CrowdSquaresTest, CullsByTheProjectedSphere)
{
    const struct {
        Vector3 center;
        float radius;
        bool drawn;
    } cases[] = {
        {{4, 0, 0}, 0, true},  {{4.1f, 0, 0}, 0, false}, {{4.9f, 0, 0}, 1, true}, {{5.1f, 0, 0}, 1, false},
        {{0, -5, 0}, 2, true}, {{0, -7, 0}, 2, false},   {{0, 0, -99}, 1, true},  {{5, 0, 0}, 20, false},
    };
    // "Idle" moves the square from x 2 to the middle of the picture, so the centre pixel shows
    // whether it was drawn, wherever the bounds are.
    const Ref<CrowdRenderTask> task = Square({2, 0, 0});
    task->GetComponent<BakedAnimator>()->speed = 0;
    for (const auto& [center, radius, drawn] : cases) {
        // The bounding centre is relative to the task, so its position is taken off to put the
        // sphere at the place in the table.
        task->BoundingCenter = center - Vector3{2, 0, 0};
        task->BoundingRadius = radius;
        EXPECT_THAT(Draw().Center(), Shows(drawn ? Color::White : Color::Black)) << center.x << " " << center.y;
    }
}

TEST_F(CrowdSquaresTest, CapacityKeepsTheNewestBeforeCulling)
{
    crowd->CrowdCapacity = 3;
    for (const float x : {0, 1, 2, 30, 3})
        Square({x, 0, 0});
    RunFrames();
    // The three newest are 3, 30 and 2, newest first. The one at 30 is then culled, and its place
    // is not given to the older 1 or 0.
    EXPECT_THAT(DrawnXs(), testing::ElementsAre(3, 2));
}

TEST_F(CrowdSquaresTest, TheRegistrationFollowsTheTask)
{
    const Ref<Material> red = white->Clone();
    red->SetMainColor(Color::Red);
    // The first frame of "Idle" lasts 30 frames, longer than this test runs, so the square stays
    // on the centre pixel.
    const Ref<CrowdRenderTask> task = Square({2, 0, 0});
    EXPECT_THAT(Draw().Center(), Shows(Color::White));
    // The crowd draws the unit now. Its own renderer has to be off, or it would be drawn twice.
    EXPECT_FALSE(task->GetComponent<Renderer>()->Enabled());
    // At 2 frames per second 1.6 is frame 3, which wraps to frame 1 of 2, and 1 * 2 bones is
    // matrix 2.
    EXPECT_EQ(task->GetAnimationMatrixIndex(Strings::NameHash("Idle"), 1.6f, 0, 1, true), 2);

    task->material = red;
    EXPECT_THAT(Draw().Center(), Shows(Color::Red));
    // The square is still registered with the red material when it is disabled. A removal that
    // looked for the white one would leave it on the screen.
    task->material = white;
    task->SetEnabled(false);
    EXPECT_THAT(Draw().Center(), Shows(Color::Black)) << "changed, then disabled in the same frame";
    task->SetEnabled(true);
    EXPECT_THAT(Draw().Center(), Shows(Color::White));

    // Without a mesh the task is not drawn, and it comes back once it has one again.
    task->mesh = nullptr;
    RunFrames();
    EXPECT_THAT(Draw().Center(), Shows(Color::Black));
    task->mesh = square;
    EXPECT_THAT(Draw().Center(), Shows(Color::White));
    Destroy(task->Owner());
    RunFrames();
    EXPECT_THAT(Draw().Center(), Shows(Color::Black));
}

TEST_F(CrowdTest, CastsShadowsOnceThereIsAMainLightAndDetachesWhenDestroyed)
{
    LookDownOnFloor();
    RenderSettings::Current().ambientLight = Color::Black;
    Monster({});
    // Carries the main light's tag but has no Light yet. The renderer has to run without one and
    // pick it up when it is added.
    Spawn(R"({"name": "Unlit", "tag": "MainLight"})");
    RunFrames();
    SceneObject& sun = *SceneObject::Find("Unlit");
    // The light shines towards positive x, 30 degrees below the horizon, so the shadow falls on
    // that side of the monster.
    sun.GetTransform().SetEulerAngles({30, 90, 0});
    const Ref<Light> light = sun.AddComponent<Light>();
    const Vector3 behind{1.1f, 0, 0};
    EXPECT_THAT(Draw().AtWorld(behind), Shows(Color::Black));

    DestroyNow(crowd);
    const Picture picture = Draw();
    // The floor is grey without the shadow because light at 30 degrees gives sin 30 = 0.5 of full
    // brightness.
    EXPECT_THAT(picture.AtWorld(behind), Shows(Color::Gray));
    EXPECT_THAT(picture.Center(), Shows(Color::Gray));
    // The renderer has to take its command buffers off both the light and the camera, which
    // outlive it.
    EXPECT_TRUE(light->CommandBuffers().empty() && camera->CommandBuffers(CameraEvent::AfterOpaque).empty());
}

TEST_F(CrowdTest, ATagGoesWithEitherOfItsRenderersAndUnitsThenDrawThemselves)
{
    const Ref<SceneObject> later = Spawn(R"({"template": "@CrowdDrawing"})");
    // The newer renderer takes over the tag. The entry is then removed with the older one too,
    // although the newer still exists.
    EXPECT_EQ(CrowdRenderer::Find("Monster"), later->GetComponent<CrowdRenderer>());
    DestroyNow(crowd);
    EXPECT_TRUE(CrowdRenderer::Instances().empty());

    // Without instancing a renderer does not register, so the monster's own renderer stays on and
    // draws it.
    Device::Current().supportsInstancing = false;
    Spawn(R"({"template": "@CrowdDrawing"})");
    EXPECT_TRUE(CrowdRenderer::Instances().empty());
    Monster({0, -0.5f, 0});
    EXPECT_GT(Draw().Center().g, 0.3f);
}

TEST_F(CrowdTest, WithoutAMainCameraAtTheStartNothingIsDrawn)
{
    camera->SetEnabled(false);
    Monster({0, -0.5f, 0});
    RunFrames();
    // The camera is looked for only at the start, so enabling it later brings nothing back.
    camera->SetEnabled(true);
    EXPECT_THAT(Draw().Center(), Shows(Color::Black));
}

TEST_F(CrowdTest, AFrameAllocatesNothing)
{
    FakeShadow::enable = true;
    for (int i = 0; i < 100; ++i) {
        const Ref<CrowdRenderTask> monster = Monster({static_cast<float>(i) / 10, 0, 0});
        monster->GetComponent<BakedAnimator>()->SetFloat("MoveSpeed", 1);
        monster->Owner().AddComponent<SphereCollider>();
        FakeShadow::AddUnit(monster->GetTransform(), 1);
    }
    // Lets lists and buffers grow to their size before counting. The fade to walking lasts nine
    // frames, so its end falls within the counted ones.
    RunFrames(3);
    const Testing::AllocationCounter allocations;
    RunFrames(20);
    EXPECT_EQ(allocations.Count(), 0);
}

TEST_F(CrowdTest, TheSampleMonsterPlaysItsClips)
{
    Screen::SetDisplaySize(640, 240);
    LookDownOnFloor();
    camera->orthographicSize = 1.4f;
    camera->GetTransform().SetPositionAndRotation({0, 8.5f, -8}, Quaternion::Euler(45, 0, 0));
    RenderSettings::Current().ambientLight = Color::Gray;
    Spawn(R"({"tag": "MainLight", "rotation": [55, -30, 0], "components": [{"type": "Light", "intensity": 0.5}]})");
    std::vector<Ref<BakedAnimator>> animators;
    for (const float x : {-2.7f, -0.9f, 0.9f, 2.7f}) {
        animators.push_back(Monster({x, 0, 0})->GetComponent<BakedAnimator>());
        animators.back()->GetTransform().SetEulerAngles({0, 170 + x * 10, 0});
    }
    const auto states = [&] {
        std::string names;
        for (const Ref<BakedAnimator>& animator : animators)
            names += animator->GetCurrentState()->name + " ";
        return names;
    };
    const Picture standing = Draw();

    animators[1]->SetFloat("MoveSpeed", 2);
    animators[2]->SetTrigger("Ability");
    animators[3]->SetTrigger("Destroyed");
    RunSeconds(0.2f);
    // The fades are over by now, so each new state is already the current one. The first monster
    // got no input and stays in "Idle".
    EXPECT_EQ(states(), "Idle Walk Attack Death ");
    EXPECT_GT(Draw().CountDifferences(standing), 5000);
    RunSeconds(1);
    // The attack has returned to "Idle" by itself, while walking goes on and the dead one stays
    // dead.
    EXPECT_EQ(states(), "Idle Walk Idle Death ");
    const Picture later = Draw();
    EXPECT_THAT(later.AtWorld({2.7f, 0.5f, 0}), Shows(later.At(0, 0))) << "the dead one has shrivelled away";
}

TEST_F(CrowdTest, BlobShadowsLieUnderActiveUnitsWithAnEnabledCollider)
{
    LookDownOnFloor();
    std::vector<Ref<SceneObject>> units;
    for (const float x : {-3, -1, 1, 3}) {
        units.push_back(Spawn(R"({"components": [{"type": "SphereCollider"}]})"));
        units.back()->GetTransform().SetPosition({x, 0, 0});
        FakeShadow::AddUnit(units.back()->GetTransform(), 1);
    }
    const auto shadows = [] {
        const Picture picture = Draw();
        std::string marks;
        for (const float x : {-3, -1, 1, 3}) {
            const auto dark = [&](float dx, float z) { return picture.AtWorld({x + dx, 0, z}).r < 0.6f; };
            // Gives 'o' for a dark spot that reaches 0.2 to all four sides but not 0.7, which
            // tells a blob from a floor that is dark all over.
            marks += dark(0.2f, 0) && dark(-0.2f, 0) && dark(0, 0.2f) && dark(0, -0.2f) && !dark(0, 0.7f) ? 'o' : '.';
        }
        return marks;
    };
    EXPECT_EQ(shadows(), "....");
    FakeShadow::enable = true;
    EXPECT_EQ(shadows(), "oooo");
    units[0]->SetActive(false);
    units[2]->GetComponent<Collider>()->SetEnabled(false);
    EXPECT_EQ(shadows(), ".o.o");

    units[0]->SetActive(true);
    FakeShadow::AddUnit(units[1]->GetTransform(), 1);
    // Adding a listed unit gives it a second entry, and a single removal has to drop both.
    FakeShadow::RemoveUnit(units[1]->GetTransform());
    // Destroyed without being removed first, so the list has to cope with a unit that is gone.
    DestroyNow(units[3]);
    EXPECT_EQ(shadows(), "o...");

    // Repeated adds use up slots until the list is full. This unit's collider is disabled, so it
    // fills the list without casting a shadow.
    for (std::size_t i = 0; i < FakeShadow::MaxUnits; ++i)
        FakeShadow::AddUnit(units[2]->GetTransform(), 1);
    FakeShadow::AddUnit(units[1]->GetTransform(), 1);
    EXPECT_EQ(shadows(), "o...") << "the list is full";
    Device::Current().supportsInstancing = false;
    EXPECT_EQ(shadows(), "....");
}

} // namespace
