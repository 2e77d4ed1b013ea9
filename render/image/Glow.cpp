/*
 * Draws glowing objects through a second camera into a work texture, blurs that over several
 * levels and lays it onto the source picture, which is then copied to the destination. Before
 * culling, the glow camera takes on the main camera's settings, and before rendering its
 * projection. The work textures are taken at the first image step and reused by later ones;
 * calling InitTexture again replaces them.
 */
#include "render/image/Glow.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"

using Engine::RenderTexture;
using Engine::Graphics::Blit;

namespace {

constexpr int GlowDepthBits = 16;
/// Every level has this same size, relative to the glow target.
constexpr int LevelDivisor = 4;
// Caps the level textures at 128, whatever `downsampleSteps` holds.
constexpr int MostLevels = 64;
/// The downsampling sums four samples.
constexpr float SampleWeight = 0.25f;
/// Between two texels each, so that five samples make a Gaussian of nine.
constexpr float NearBlurOffset = 1.384615f;
constexpr float FarBlurOffset = 3.230769f;

} // namespace

ENGINE_TYPE(Glow, Engine::ImageEffect);
ENGINE_ENUM(Glow::Resolution, Half, Quarter);
ENGINE_ENUM(Glow::BlendMode, Additive, Screen);

void Glow::Describe(Engine::Type<Glow>& type)
{
    type.Field("blurMaterial", &Glow::blurMaterial)
        .Field("composeMaterial", &Glow::composeMaterial)
        .Field("downsampleMaterial", &Glow::downsampleMaterial)
        .Field("composeMaxMaterial", &Glow::composeMaxMaterial)
        .Field("glowOnly", &Glow::glowOnly)
        .Field("_rerenderResolution", &Glow::_rerenderResolution)
        .Field("downsampleSteps", &Glow::downsampleSteps)
        .Field("innerStrength", &Glow::innerStrength)
        .Field("outerStrength", &Glow::outerStrength)
        .Field("boostStrength", &Glow::boostStrength)
        .Field("blendMode", &Glow::blendMode)
        .Method("InitTexture", &Glow::InitTexture)
        .Method("BlurAndBlitBuffer", &Glow::BlurAndBlitBuffer)
        .Method("BlurBuffer", &Glow::BlurBuffer)
        .Holds(&Glow::_mainCam, &Glow::_glowCam, &Glow::targetTex, &Glow::temporary1, &Glow::temporary2,
               &Glow::_downSamArray);
}

void Glow::OnCreate()
{
    _mainCam = GetComponent<Engine::Camera>();
    _glowCam = Engine::SceneObject::Create("GlowCamera", GetTransform())->AddComponent<Engine::Camera>();
    // Disabled, so that it draws when OnImageStep calls Render and not as a camera of its own.
    _glowCam->SetEnabled(false);
}

void Glow::OnDestroy()
{
    ReleaseTextures();
}

void Glow::OnBeforeCull()
{
    if (!_mainCam || !_glowCam)
        return;
    // Saved across CopyFrom, because the glow camera must keep its own target while it takes over
    // the other settings.
    const Ref<RenderTexture> target = _glowCam->targetTexture;
    _glowCam->CopyFrom(*_mainCam);
    _glowCam->targetTexture = target;
    // The target stands for the main camera's rectangle, not for the whole screen.
    _glowCam->rect = {0, 0, 1, 1};
    _glowCam->backgroundColor = Color::Black;
    _glowCam->clearFlags = Engine::CameraClearFlags::SolidColor;
    _glowCam->SetReplacementShader(glowOnly, "RenderType");
}

void Glow::OnBeforeRender()
{
    // Taken again here, so that a projection changed since culling reaches the glow camera too.
    if (_mainCam && _glowCam)
        _glowCam->SetProjectionMatrix(_mainCam->ProjectionMatrix());
}

void Glow::InitTexture()
{
    if (!_mainCam)
        return;
    // The old set goes back first, so a repeated call neither loses it nor appends to its levels.
    ReleaseTextures();
    // With Quarter, 1920 by 1080 gives a target of 480 by 270 and levels of 120 by 67.
    const int divisor = std::max(static_cast<int>(_rerenderResolution), 1);
    targetTex =
        RenderTexture::GetTemporary(_mainCam->PixelWidth() / divisor, _mainCam->PixelHeight() / divisor, GlowDepthBits);
    temporary1 = RenderTexture::GetTemporary(targetTex->Width(), targetTex->Height());
    temporary2 = RenderTexture::GetTemporary(targetTex->Width(), targetTex->Height());

    const int width = targetTex->Width() / LevelDivisor;
    const int height = targetTex->Height() / LevelDivisor;
    // A target under 4 pixels on a side would give levels of size zero, so it gets none.
    const int levels = width > 0 && height > 0 ? std::clamp(downsampleSteps, 0, MostLevels) : 0;
    for (int i = 0; i < 2 * levels; ++i)
        _downSamArray.push_back(RenderTexture::GetTemporary(width, height));
}

void Glow::ReleaseTextures()
{
    // The exchange clears each member, so no released texture is kept and OnImageStep can tell by
    // `targetTex` that it needs a new set.
    for (Ref<RenderTexture>* texture : {&targetTex, &temporary1, &temporary2})
        RenderTexture::ReleaseTemporary(std::exchange(*texture, nullptr));
    for (const Ref<RenderTexture>& texture : std::exchange(_downSamArray, {}))
        RenderTexture::ReleaseTemporary(texture);
}

bool Glow::HasMaterials() const
{
    return blurMaterial && composeMaterial && downsampleMaterial && composeMaxMaterial;
}

void Glow::OnImageStep(RenderTexture& source, RenderTexture& destination)
{
    if (!_mainCam || !_glowCam || !HasMaterials())
        return;
    if (!targetTex)
        InitTexture();
    const Ref<RenderTexture> glowing = targetTex;
    _glowCam->targetTexture = glowing;
    _glowCam->Render();
    // The glow is composed onto `source` itself, so the copy after it takes the finished picture.
    BlurAndBlitBuffer(*glowing, source);
    Blit(source, destination);
}

void Glow::BlurAndBlitBuffer(RenderTexture& rbuffer, RenderTexture& destination)
{
    if (!temporary1 || !HasMaterials())
        return;
    // Counted from the textures held, since `downsampleSteps` may have changed after they were
    // taken.
    const int levels = static_cast<int>(_downSamArray.size()) / 2;
    // Level 0 reads `temporary1`, and level 2 reads index 2, the even texture of level 1. Odd
    // indices are scratch space for the blur.
    const auto finerThan = [this](int level) -> RenderTexture& {
        return level > 0 ? *_downSamArray[2 * (level - 1)] : *temporary1;
    };

    // Set once for all the passes below, so it compounds: with two levels, the coarsest has been
    // through it three times.
    downsampleMaterial->SetFloat("_Strength", innerStrength * SampleWeight);
    Blit(rbuffer, *temporary1, downsampleMaterial, 0);
    for (int level = 0; level < levels; ++level)
        Blit(finerThan(level), *_downSamArray[2 * level], downsampleMaterial, 0);

    // Coarsest first, so that each level already holds the glow of the coarser ones when it is
    // blurred and merged into the next finer one.
    for (int level = levels - 1; level >= 0; --level) {
        BlurBuffer(*_downSamArray[2 * level], *_downSamArray[2 * level + 1]);
        composeMaxMaterial->SetTexture("_DestTex", finerThan(level));
        // Coarser levels weigh less: with an `outerStrength` of 1, level 0 gets 1, level 1 about
        // 0.67 and level 2 0.5.
        composeMaxMaterial->SetFloat("_Strength", outerStrength / (static_cast<float>(level) * 0.5f + 1));
        Blit(*_downSamArray[2 * level], finerThan(level), composeMaxMaterial);
    }

    BlurBuffer(*temporary1, *temporary2);
    composeMaterial->SetFloat("_Strength", boostStrength);
    // The enum's number is the pass, so the order of its values must match the material's passes.
    Blit(*temporary1, destination, composeMaterial, static_cast<int>(blendMode));
}

void Glow::BlurBuffer(RenderTexture& a, RenderTexture& b)
{
    if (!blurMaterial)
        return;
    blurMaterial->SetFloat("_offset1", NearBlurOffset);
    blurMaterial->SetFloat("_offset2", FarBlurOffset);
    // `b` is only scratch space: pass 0 fills it, and pass 1 writes back into `a`.
    Blit(a, b, blurMaterial, 0);
    Blit(b, a, blurMaterial, 1);
}
