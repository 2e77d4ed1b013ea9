/*
 * Works out the offset afresh from the game time each frame, so nothing accumulates and a change
 * of speed shifts the whole offset at once.
 */
#include "render/materials/TextureScroll.h"

#include "engine/graphics/Renderer.h"

ENGINE_TYPE(TextureScroll, Engine::Component);

constexpr float SpeedUnit = 0.1f;

void TextureScroll::Describe(Engine::Type<TextureScroll>& type)
{
    type.Field("scrollSpeedX", &TextureScroll::scrollSpeedX)
        .Field("scrollSpeedY", &TextureScroll::scrollSpeedY)
        .Holds(&TextureScroll::rend);
}

void TextureScroll::OnStart()
{
    rend = GetComponent<Engine::Renderer>();
}

void TextureScroll::OnFrame()
{
    // At speed 0.5 and 10 seconds: 0.5 * 10 * 0.1, half a texture.
    const Vector2 offset = Vector2{scrollSpeedX, scrollSpeedY} * Engine::Time::Now() * SpeedUnit;
    if (const Ref<Engine::Material> material = rend ? rend->GetMaterial() : nullptr)
        material->SetTextureOffset(Engine::Material::MainTextureId(), offset);
}
