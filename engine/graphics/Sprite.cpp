/*
 * Makes sprites from textures, PNG files or a built-in white picture, and works out their
 * rectangles for drawing. Create fills the fields and then calls OnLoaded, which checks them,
 * completes an empty rectangle and sets the texture itself to clamp, for all its users.
 */
#include "engine/graphics/Sprite.h"

#include "engine/assets/AssetBundle.h"
#include "engine/core/types/Type.h"

namespace Engine {
namespace {

Ref<Asset> LoadSprite(const AssetFile& file)
{
    // The same file is asked for again as a texture, and the sprite is wrapped around that.
    const Ref<Texture2D> texture = file.bundle.Load<Texture2D>(file.fileName);
    if (!texture)
        throw std::runtime_error("its picture could not be loaded");
    return Sprite::Create(texture);
}

const AssetLoader spriteLoader(".png", typeid(Sprite), &LoadSprite);
const BuiltInAsset whiteSprite("WhiteSprite", []() -> Ref<Asset> {
    return Sprite::Create(Texture2D::White(), {}, {0.5f, 0.5f}, 1);
});

} // namespace

ENGINE_TYPE(Sprite, Asset);

void Sprite::Describe(Type<Sprite>& type)
{
    type.Field("texture", &Sprite::texture)
        .Field("rect", &Sprite::rect)
        .Field("pivot", &Sprite::pivot)
        .Field("border", &Sprite::border)
        .Field("pixelsPerUnit", &Sprite::pixelsPerUnit)
        .StaticMethod("Create", &Sprite::Create, Defaults(Rect{}, Vector2{0.5f, 0.5f}, 100.0f));
}

Ref<Sprite> Sprite::Create(Ref<Texture2D> texture, Rect rect, Vector2 pivot, float pixelsPerUnit)
{
    const Ref<Sprite> sprite = New<Sprite>();
    sprite->texture = std::move(texture);
    sprite->rect = rect;
    sprite->pivot = pivot;
    sprite->pixelsPerUnit = pixelsPerUnit;
    sprite->OnLoaded();
    return sprite;
}

void Sprite::OnLoaded()
{
    if (!texture)
        throw std::invalid_argument("a sprite needs a texture");
    // Written this way round, the test also rejects NaN, which `pixelsPerUnit <= 0` would let
    // through.
    if (!(pixelsPerUnit > 0))
        throw std::invalid_argument("pixelsPerUnit must be positive");
    if (rect == Rect{})
        rect = Rect::FromMinMax({}, texture->Size());
    // A repeating texture would bleed its opposite edge into the sprite's.
    texture->wrapMode = WrapMode::Clamp;
}

Rect Sprite::UvRect() const
{
    // In a texture of 128 by 64, the pixels {64, 0, 64, 32} give {0.5, 0, 0.5, 0.5}.
    const Vector2 size = texture ? texture->Size() : rect.Max();
    return {rect.x / size.x, rect.y / size.y, rect.width / size.x, rect.height / size.y};
}

Rect Sprite::LocalRect() const
{
    // 200 by 100 pixels at 100 per unit with a centred pivot give {-1, -0.5, 2, 1}.
    const Vector2 size = rect.Size() / pixelsPerUnit;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

} // namespace Engine
