/*
 * Blurs a shrunken copy of the picture around a point, then mixes it with the full-size source in
 * a second pass. Both passes share one material, whose parameters are set anew at each step.
 * Without a material the picture is copied through.
 */
#include "render/image/CameraCotroller_FocusBlur.h"

#include "engine/graphics/Graphics.h"

using Engine::Graphics::Blit;

namespace {

enum Pass { BlurPass, MixPass };

constexpr int SizeDivisor = 8;

} // namespace

ENGINE_TYPE(CameraCotroller_FocusBlur, Engine::ImageEffect);

void CameraCotroller_FocusBlur::Describe(Engine::Type<CameraCotroller_FocusBlur>& type)
{
    type.Field("_center", &CameraCotroller_FocusBlur::_center)
        .Field("_blurFactor", &CameraCotroller_FocusBlur::_blurFactor)
        .Field("_blurStrength", &CameraCotroller_FocusBlur::_blurStrength)
        .Field("mat", &CameraCotroller_FocusBlur::mat);
}

void CameraCotroller_FocusBlur::OnImageStep(Engine::RenderTexture& source, Engine::RenderTexture& destination)
{
    if (!mat) {
        Blit(source, destination);
        return;
    }
    mat->SetVector("_BlurCenter", {_center.x, _center.y, 0, 0});
    mat->SetFloat("_BlurStrength", _blurStrength);
    mat->SetFloat("_BlurFactor", _blurFactor);

    // An eighth of each side: 1920 by 1080 becomes 240 by 135.
    const Engine::ScopedRenderTexture small(source.Width() / SizeDivisor, source.Height() / SizeDivisor);
    const Engine::ScopedRenderTexture blurred(small->Width(), small->Height());
    Blit(source, *small);
    Blit(*small, *blurred, mat, BlurPass);
    mat->SetTexture("_BlurTex", *blurred);
    Blit(source, destination, mat, MixPass);
    // The texture is scoped to this call, so the material must not go on referring to it.
    mat->SetTexture("_BlurTex", nullptr);
}
