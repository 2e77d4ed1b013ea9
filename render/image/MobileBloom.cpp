/*
 * Extracts the bright parts of the picture into a smaller texture, blurs them back and forth
 * between two textures and composes the result with the source. On enable and again at the start,
 * CheckEnable decides whether the component stays on. The image step reads the quality level anew
 * each time, so a change between levels takes effect while it runs.
 */
#include "render/image/MobileBloom.h"

#include "engine/device/Device.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "foundation/config/AppConst.h"
#include "ui/screens/UIManager.h"

using Engine::RenderTextureFormat;
using Engine::Graphics::Blit;

namespace {

enum Pass { BrightPass, FirstBlurPass, SecondBlurPass, ComposePass };

constexpr float SpreadPerBlurSize = 1.5f;

GraphicQuality::Resolution ResolutionFor(int shaderLevel)
{
    using enum GraphicQuality::Resolution;
    // A level of 0 does not get here, because the image step returns before.
    return shaderLevel == 1 ? Low : shaderLevel == 2 ? Normal : High;
}

bool UiCameraForbidsHdr()
{
    const Ref<Engine::Camera> camera = UIManager::instance ? UIManager::instance->GetUICamera() : nullptr;
    return camera && !camera->allowHDR;
}

} // namespace

ENGINE_TYPE(MobileBloom, Engine::ImageEffect);

void MobileBloom::Describe(Engine::Type<MobileBloom>& type)
{
    type.Field("bloomShader", &MobileBloom::bloomShader)
        .Field("BloomMaterial", &MobileBloom::BloomMaterial)
        .Field("rtFormat", &MobileBloom::rtFormat)
        .Field("colorMix", &MobileBloom::colorMix)
        .Field("threshold", &MobileBloom::threshold)
        .Field("intensity", &MobileBloom::intensity)
        .Field("blurSize", &MobileBloom::blurSize)
        .Field("blurNumber", &MobileBloom::blurNumber)
        .Field("resolution", &MobileBloom::resolution)
        .Method("CheckEnable", &MobileBloom::CheckEnable);
}

bool MobileBloom::CheckEnable()
{
    // Comes first, because the checks below go through the material's shader. A material that is
    // already set takes precedence over `bloomShader`.
    if (!BloomMaterial && bloomShader)
        BloomMaterial = New<Engine::Material>(bloomShader);
    const Ref<Engine::Shader> shader = BloomMaterial ? BloomMaterial->GetShader() : nullptr;
    return Engine::Device::Current().supportsImageEffects && shader && shader->IsSupported() &&
           AppConst::graphicShader != 0 && intensity != 0 && !UiCameraForbidsHdr();
}

void MobileBloom::OnEnable()
{
    if (!CheckEnable())
        SetEnabled(false);
}

void MobileBloom::OnStart()
{
    OnEnable();
    // RGB565 needs 16 bits a pixel and has no alpha.
    rtFormat = Engine::Device::Current().supportsRgb565 ? RenderTextureFormat::RGB565 : RenderTextureFormat::Default;
}

void MobileBloom::OnImageStep(Engine::RenderTexture& source, Engine::RenderTexture& destination)
{
    if (AppConst::graphicShader == 0)
        return;
    resolution = ResolutionFor(AppConst::graphicShader);
    // Ensures one blur iteration; the raised value stays in the field.
    blurNumber = std::max(blurNumber, 1);
    if (intensity == 0 || !BloomMaterial)
        return;

    // The enum's number is a shift: a value of 2 divides each side by 4.
    const int divisor = 1 << static_cast<int>(resolution);
    // Divided as well, since a texel of the small texture covers that many of the source. A
    // `blurSize` of 3 and a divisor of 4 give 1.125.
    const float spread = blurSize * SpreadPerBlurSize / static_cast<float>(divisor);
    BloomMaterial->SetColor("_ColorMix", colorMix);
    BloomMaterial->SetVector("_Parameter", {spread, 0, intensity, 1 - threshold});

    const Engine::ScopedRenderTexture bloom(source.Width() / divisor, source.Height() / divisor, 0, rtFormat);
    const Engine::ScopedRenderTexture spare(bloom->Width(), bloom->Height(), 0, rtFormat);
    Blit(source, *bloom, BloomMaterial, BrightPass);
    // Four iterations send the offsets 0, 1, 2 and 3, a single one sends 1. Each ends in `bloom`,
    // which the composing reads.
    for (int i = 0; i < blurNumber; ++i) {
        // Whole division: only a single iteration gets the extra 1.
        // NOLINTNEXTLINE(bugprone-integer-division)
        BloomMaterial->SetFloat("_OffsetValue", static_cast<float>(i + 1 / blurNumber));
        Blit(*bloom, *spare, BloomMaterial, FirstBlurPass);
        Blit(*spare, *bloom, BloomMaterial, SecondBlurPass);
    }
    BloomMaterial->SetTexture("_Bloom", *bloom);
    Blit(source, destination, BloomMaterial, ComposePass);
    BloomMaterial->SetTexture("_Bloom", nullptr);
}
