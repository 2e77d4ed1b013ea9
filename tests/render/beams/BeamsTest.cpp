/*
 * Draws links and bolts between points and checks pixels, line positions and scales. Points are
 * bare transforms that the tests move or destroy while an effect follows them. The link controller
 * is driven through a small component, while the other effects are components themselves.
 */
#include "engine/graphics/LineRenderer.h"
#include "engine/graphics/particles/ParticleSystem.h"
#include "render/beams/ChainLightning.h"
#include "render/beams/LightningEffect.h"
#include "render/beams/LineRendererBinder.h"
#include "render/beams/LinkEffectController.h"
#include "tests/support/Picture.h"

using namespace Engine;
using Testing::IsNear;
using Testing::Picture;
using Testing::Shows;

namespace {

class BeamsTest : public Testing::PictureTest {
protected:
    static Ref<Transform> Point(Vector3 position)
    {
        Transform& point = SceneObject::Create()->GetTransform();
        point.SetPosition(position);
        return point;
    }
};

// The controller is no component, so this passes on the frame and destroy calls that it depends
// on.
class LinkOwner : public Component {
public:
    void OnFrame() override { link.OnFrame(); }
    void OnDestroy() override { link.OnRelease(); }

    FX::LinkEffectController link;
};

ENGINE_TYPE(LinkOwner, Component);

TEST_F(BeamsTest, ALinkSpansItsEndsScrollsAndGivesBackWhatItHeld)
{
    const Ref<Material> replaced = New<Material>(LoadSampleShaders()->Load<Shader>("Link"));
    const Ref<Material> material = replaced->Clone();
    const Ref<Transform> from = Point({-3, 0, 0}), to = Point({1, 0, 0});
    const Ref<Mesh> spare = FX::LinkEffectController::GetLinkMesh();
    FX::LinkEffectController::ReleaseLinkMesh(spare);
    FX::LinkEffectController& link = Make<LinkOwner>()->link;
    // Starting with another material destroys the one held before, but starting again with the
    // same one must keep it. The second and third starts cover the two cases.
    for (const Ref<Material>& each : {replaced, material, material})
        link.StartLinkEffect(from, to, camera, each, {0, -2.5f, 0.5f, 0}, {1, 2, 3, 4}, 1, 0);

    Picture picture = Draw();
    EXPECT_FALSE(replaced);
    for (const Vector3 inside : {Vector3{-2.8f, 0, 0}, {0.8f, 0.3f, 0}})
        EXPECT_THAT(picture.AtWorld(inside), Shows(Color::White));
    for (const Vector3 outside : {Vector3{-3.2f, 0, 0}, {1.2f, 0, 0}, {0, 1.1f, 0}})
        EXPECT_THAT(picture.AtWorld(outside), Shows(Color::Black));
    RunFrames(29);
    // After half a second, a speed of 0.5 has moved the offset by 0.25. A speed of -2.5 gives
    // -1.25, and dropping the whole turn leaves -0.25.
    EXPECT_EQ(material->GetTextureOffset("_FirstTex"), (Vector2{0, -0.25f}));
    EXPECT_EQ(material->GetTextureOffset("_SecondTex"), (Vector2{0.25f, 0}));
    EXPECT_EQ(material->GetTextureScale("_SecondTex"), (Vector2{3, 4}));

    to->SetPosition({-3, 3, 0});
    picture = Draw();
    EXPECT_THAT(picture.AtWorld({-3, 2.5f, 0}), Shows(Color::White));
    EXPECT_THAT(picture.Center(), Shows(Color::Black));
    // A link that loses an end is no longer drawn, though nobody stopped it.
    DestroyNow(to->Owner());
    EXPECT_THAT(Draw().AtWorld({-3, 2.5f, 0}), Shows(Color::Black));

    link.StopLinkEffect();
    FX::LinkEffectController::ReleaseAllMeshes();
    RunFrames();
    // Stopping destroys the material, and emptying the pool destroys the spare mesh.
    EXPECT_FALSE(material || spare);
}

TEST_F(BeamsTest, ABoltIsSplitDownToItsDetail)
{
    const Ref<LineRenderer> line = Make<LineRenderer>();
    const Ref<FX::ChainLightning> bolt = line->Owner().AddComponent<FX::ChainLightning>();
    bolt->EndPostion = Point({10, 0, 0});
    bolt->yOffset = 2;
    RunFrames(3);
    // The line still has its 2 starting points; the first bolt comes within the next two frames.
    EXPECT_EQ(line->PositionCount(), 2);
    Random::Seed(5);
    // The same seed is set again below, so these are the three values that the bolt draws first,
    // for its middle point.
    const Vector3 dice{Random::Value(), Random::Value(), Random::Value()};
    Random::Seed(5);
    RunFrames(2);
    ASSERT_EQ(line->PositionCount(), 17);
    EXPECT_EQ(line->GetPosition(0), Vector3::Zero) << "a missing end is not raised";
    // The middle between (0, 0, 0) and (10, 2, 0) is (5, 1, 0). Each axis then moves by between -4
    // and 4, which is -4 plus a value times 8.
    EXPECT_THAT(line->GetPosition(8), IsNear(Vector3{1, -3, -4} + dice * 8));
    EXPECT_EQ(line->GetPosition(16), (Vector3{10, 2, 0}));

    // The offset starts at 8 and halves with each split, and splitting goes on while it is not
    // below the detail. So 9 allows no split, 8 allows one, and 0 is stopped after ten: 2^10 + 1 =
    // 1025 points.
    for (const auto& [detail, points] : {std::pair{9.0f, 2}, {8.0f, 3}, {0.0f, 1025}}) {
        bolt->detail = detail;
        RunFrames(5);
        EXPECT_EQ(line->PositionCount(), points);
    }
}

TEST_F(BeamsTest, LightningStretchesToItsTarget)
{
    const Ref<SceneObject> object =
        Spawn(R"({"scale": [2, 2, 2], "components": [{"type": "LineRenderer"}, {"type": "FX.LightningEffect",
        "ParticleSystems": ["Part", null], "scaleTransforms": ["Part", "Flat", null], "LineRenderers": [".", null]}],
        "children": [{"name": "Part", "components": [{"type": "ParticleSystem"}]}, {"name": "Flat", "scale": [0, 1, 1]}]})");
    const Transform &part = object->GetTransform().GetChild(0), &flat = object->GetTransform().GetChild(1);
    const Ref<Transform> target = Point({6, 0, 0});
    object->GetComponent<FX::LightningEffect>()->SetTarget(target);
    // SetTarget stretches at once, writing the plain distance of 6.
    EXPECT_THAT(part.LocalScale(), IsNear({1, 1, 6}));

    target->SetPosition({-8, 0, 0});
    RunFrames();
    object->GetComponent<FX::LightningEffect>()->SetTarget(nullptr);
    RunFrames();
    EXPECT_THAT(object->GetTransform().Forward(), IsNear(Vector3::Left));
    // The frame's update allows for the parent's scale of 2, so a distance of 8 gives 4. Clearing
    // the target keeps this last stretch.
    EXPECT_THAT(part.LocalScale(), IsNear({1, 1, 4}));
    // With a zero in its scale, Flat is passed over by the update and keeps the 6 from SetTarget.
    EXPECT_THAT(flat.LocalScale(), IsNear({0, 1, 6}));
    EXPECT_EQ(part.GetComponent<ParticleSystem>()->startSizeXMultiplier, 8);
    EXPECT_THAT(object->GetComponent<LineRenderer>()->GetPosition(1), IsNear({0, 0, 8}));
}

TEST_F(BeamsTest, ABinderMovesItsPointOrRemovesItself)
{
    const Ref<SceneObject> object = Spawn(R"({"position": [1, 2, 3], "components": [{"type": "LineRenderer"},
        {"type": "LineRendererBinder", "lineRenderer": ".", "bindIndex": 1},
        {"type": "LineRendererBinder", "lineRenderer": ".", "bindIndex": 2}, {"type": "LineRendererBinder"}]})");
    RunFrames();
    // The line has points 0 and 1, so the binder for index 2 and the one without a line remove
    // themselves.
    EXPECT_EQ(object->GetComponents<LineRendererBinder>().size(), 1u);
    EXPECT_EQ(object->GetComponent<LineRenderer>()->GetPosition(1), (Vector3{1, 2, 3}));
    // Now the remaining binder's index is out of range as well, and the next frame must cope with
    // that.
    object->GetComponent<LineRenderer>()->SetPositionCount(0);
    RunFrames();
}

} // namespace
