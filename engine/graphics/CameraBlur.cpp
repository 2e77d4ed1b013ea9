/*
 * Blurs at half the source's width and height, in passes that alternate between two temporary
 * textures, then stretches the result over the destination.
 */
#include "engine/graphics/CameraBlur.h"

#include "engine/core/types/Type.h"
#include "engine/graphics/Graphics.h"

namespace Engine {
namespace {

constexpr int Iterations = 2;
constexpr int AcrossPass = 0;
constexpr int UpPass = 1;

} // namespace

ENGINE_TYPE(CameraBlur, ImageEffect);

void CameraBlur::Describe(Type<CameraBlur>& type)
{
    type.Field("blurSize", &CameraBlur::blurSize).Holds(&CameraBlur::_material);
}

void CameraBlur::OnImageStep(RenderTexture& source, RenderTexture& destination)
{
    // Written as a negation so that NaN returns too.
    if (!(blurSize > 0))
        return;
    // Cloned, since setting the spread on the shared built-in material would change it for its
    // other users.
    if (!_material)
        _material = Material::BuiltIn("Blur")->Clone();
    _material->SetFloat("_Spread", blurSize);

    const ScopedRenderTexture half(source.Width() / 2, source.Height() / 2);
    const ScopedRenderTexture spare(half->Width(), half->Height());
    Graphics::Blit(source, *half);
    // Each round ends with its result back in `half`, which the next round and the final copy
    // read.
    for (int i = 0; i < Iterations; ++i) {
        Graphics::Blit(*half, *spare, _material, AcrossPass);
        Graphics::Blit(*spare, *half, _material, UpPass);
    }
    Graphics::Blit(*half, destination);
}

} // namespace Engine
