/*
 * Adds a fixed step to the offset that the material already has, so an X of 0.01 takes 100 frames
 * for one texture width.
 */
#include "render/materials/UVAnimation.h"

#include "engine/graphics/Material.h"

ENGINE_TYPE(UVAnimation, Engine::Component);

void UVAnimation::Describe(Engine::Type<UVAnimation>& type)
{
    type.Field("X", &UVAnimation::X).Field("Y", &UVAnimation::Y).Field("mat", &UVAnimation::mat);
}

void UVAnimation::OnFrame()
{
    const Engine::PropertyId texture = Engine::Material::MainTextureId();
    if (mat)
        mat->SetTextureOffset(texture, mat->GetTextureOffset(texture) + Vector2{X, Y});
}
