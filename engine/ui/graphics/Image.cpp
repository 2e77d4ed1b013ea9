/*
 * Builds the mesh of an image: one stretched quad, nine slices, tiles or a partial fill. A setter
 * marks the image only when its value really changes, and the next rebuild calls OnPopulateMesh,
 * which picks the builder. Builders work in shares from 0 to 1, which PartOf turns into positions
 * and texture coordinates alike. A new sprite or image type also marks the layout, because Measure
 * depends on both.
 */
#include "engine/ui/graphics/Image.h"

#include "engine/core/types/Type.h"
#include "engine/graphics/Sprite.h"

namespace Engine {

ENGINE_TYPE(Image, MaskableGraphic);
ENGINE_ENUM(ImageType, Simple, Sliced, Tiled, Filled);
ENGINE_ENUM(FillMethod, Horizontal, Vertical, Radial360);

namespace {

/// Beyond it, the tiles grow.
constexpr float MostTilesPerAxis = 128;
/// A radial fill is a fan whose rim has a point at each corner and in the middle of each side.
constexpr int RadialSteps = 8;

/// The part of `whole` between two points given as shares of it.
Rect PartOf(const Rect& whole, Vector2 from, Vector2 to)
{
    return Rect::FromMinMax(whole.Min() + Vector2::Scale(whole.Size(), from),
                            whole.Min() + Vector2::Scale(whole.Size(), to));
}

/// The four cuts of an axis as shares of its length. Borders that do not fit shrink together.
std::array<float, 4> Cuts(float startBorder, float endBorder, float length)
{
    // Borders 10 and 30 on a length of 100 give 0, 0.1, 0.7, 1. On a length of 20 the room becomes
    // 40 and the cuts 0, 0.25, 0.25, 1, leaving no middle. The tiny minimum prevents dividing zero
    // by zero.
    const float room = std::max({length, startBorder + endBorder, 1e-6f});
    return {0, startBorder / room, 1 - endBorder / room, 1};
}

} // namespace

void Image::Describe(Type<Image>& type)
{
    // In a template "type" names the component, so the image's own is "imageType" there.
    type.Property("sprite", &Image::GetSprite, &Image::SetSprite, ScriptAndTemplate)
        .Property("imageType", &Image::GetImageType, &Image::SetImageType, ScriptAndTemplate)
        .Property("type", &Image::GetImageType, &Image::SetImageType)
        .Property("preserveAspect", &Image::PreserveAspect, &Image::SetPreserveAspect, ScriptAndTemplate)
        .Property("fillAmount", &Image::FillAmount, &Image::SetFillAmount, ScriptAndTemplate)
        .Property("fillMethod", &Image::GetFillMethod, &Image::SetFillMethod, ScriptAndTemplate)
        .Property("fillOrigin", &Image::FillOrigin, &Image::SetFillOrigin, ScriptAndTemplate)
        .Property("fillClockwise", &Image::FillClockwise, &Image::SetFillClockwise, ScriptAndTemplate);
}

void Image::SetSprite(Ref<Sprite> sprite)
{
    if (Change(_sprite, sprite))
        SetAllDirty();
}

void Image::SetImageType(ImageType type)
{
    if (Change(_imageType, type))
        SetAllDirty();
}

void Image::SetPreserveAspect(bool preserve)
{
    if (Change(_preserveAspect, preserve))
        SetVerticesDirty();
}

void Image::SetFillAmount(float amount)
{
    // Clamped before the comparison, so going from 1 to 1.2 changes nothing, and a full image
    // holds exactly 1, which OnPopulateMesh tests for.
    if (Change(_fillAmount, Math::Clamp01(amount)))
        SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod method)
{
    if (Change(_fillMethod, method))
        SetVerticesDirty();
}

void Image::SetFillOrigin(int origin)
{
    if (Change(_fillOrigin, Math::Clamp(origin, 0, 3)))
        SetVerticesDirty();
}

void Image::SetFillClockwise(bool clockwise)
{
    if (Change(_fillClockwise, clockwise))
        SetVerticesDirty();
}

Ref<Texture> Image::MainTexture() const
{
    return _sprite ? _sprite->texture : nullptr;
}

void Image::SetNativeSize()
{
    if (_sprite)
        ApplyNativeSize(_sprite->rect.Size());
}

LayoutSizes Image::Measure(int axis)
{
    if (!_sprite)
        return {};
    const bool stretches = _imageType == ImageType::Sliced || _imageType == ImageType::Tiled;
    // The border holds the start sides in x and y and the end sides in z and w, hence axis + 2.
    // Borders of 10 and 30 prefer 40, whatever the sprite's own width.
    return {.preferred = stretches ? _sprite->border[axis] + _sprite->border[axis + 2] : _sprite->rect.Size()[axis]};
}

void Image::OnPopulateMesh(MeshBuilder& mesh)
{
    mesh.Clear();
    // Without a sprite, the sliced and tiled types fall through to the plain quad. A fill of 0
    // matches no branch and leaves the mesh empty.
    if (_imageType == ImageType::Sliced && _sprite)
        AddSlices(mesh);
    else if (_imageType == ImageType::Tiled && _sprite)
        AddTiles(mesh);
    else if (_imageType != ImageType::Filled || _fillAmount == 1)
        mesh.AddQuad(DrawnArea(), VertexColor(), SpriteUv());
    else if (_fillAmount > 0 && _fillMethod == FillMethod::Radial360)
        AddRadialFill(mesh);
    else if (_fillAmount > 0)
        AddStraightFill(mesh);
}

Rect Image::DrawnArea() const
{
    const RectTransform& rect = GetRectTransform();
    const Vector2 native = _preserveAspect && _sprite ? _sprite->rect.Size() : Vector2();
    // Covers three cases at once: aspect not preserved, no sprite, and a sprite without area,
    // which would divide by zero below.
    if (native.x <= 0 || native.y <= 0)
        return rect.GetRect();
    // A 100 by 50 sprite in a 200 by 200 rectangle scales by min(2, 4) = 2 to 200 by 100. The
    // pivot decides where the spare room goes: at 0.5 it is split evenly, at 0 it is all at the
    // far end.
    const Vector2 size = native * std::min(rect.Size().x / native.x, rect.Size().y / native.y);
    const Vector2 min = -Vector2::Scale(size, rect.Pivot());
    return Rect::FromMinMax(min, min + size);
}

Rect Image::SpriteUv() const
{
    return _sprite ? _sprite->UvRect() : Rect{0, 0, 1, 1};
}

void Image::AddSlices(MeshBuilder& mesh) const
{
    const Rect area = GetRectTransform().GetRect();
    const Vector4 border = _sprite->border;
    const auto x = Cuts(border.x, border.z, area.width);
    const auto y = Cuts(border.y, border.w, area.height);
    // The same borders are cut from the sprite's own size. That keeps corners at their size while
    // the middle stretches: borders of 10 are shares of 0.05 on a width of 200, but 0.1 on a
    // sprite 100 wide.
    const auto u = Cuts(border.x, border.z, _sprite->rect.width);
    const auto v = Cuts(border.y, border.w, _sprite->rect.height);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            if (x[column] < x[column + 1] && y[row] < y[row + 1])
                mesh.AddQuad(PartOf(area, {x[column], y[row]}, {x[column + 1], y[row + 1]}), VertexColor(),
                             PartOf(SpriteUv(), {u[column], v[row]}, {u[column + 1], v[row + 1]}));
}

void Image::AddTiles(MeshBuilder& mesh) const
{
    const Rect area = GetRectTransform().GetRect();
    // Counts may be fractions: a width of 250 with a sprite 100 wide gives 2.5 tiles. At the cap,
    // 128 tiles share the whole length.
    const Vector2 tiles{std::min(area.width / std::max(_sprite->rect.width, 1.0f), MostTilesPerAxis),
                        std::min(area.height / std::max(_sprite->rect.height, 1.0f), MostTilesPerAxis)};
    for (float row = 0; row < tiles.y; ++row) {
        for (float column = 0; column < tiles.x; ++column) {
            // The last tile is cut, not squeezed. With 2.5 tiles, column 2 shows 0.5 of the sprite
            // and runs from 0.8 to 1 of the area.
            const Vector2 shown{std::min(tiles.x - column, 1.0f), std::min(tiles.y - row, 1.0f)};
            const Vector2 from{column / tiles.x, row / tiles.y};
            const Vector2 to{(column + shown.x) / tiles.x, (row + shown.y) / tiles.y};
            mesh.AddQuad(PartOf(area, from, to), VertexColor(), PartOf(SpriteUv(), {}, shown));
        }
    }
}

void Image::AddStraightFill(MeshBuilder& mesh) const
{
    const int axis = _fillMethod == FillMethod::Vertical ? Axis::Vertical : Axis::Horizontal;
    Vector2 from = Vector2::Zero;
    Vector2 to = Vector2::One;
    // Origin 0 fills from the low end and any other from the high end: 0.25 then covers 0.75 to 1.
    // The texture is cut by the same shares, so the picture is uncovered rather than squashed.
    if (_fillOrigin == 0)
        to[axis] = _fillAmount;
    else
        from[axis] = 1 - _fillAmount;
    mesh.AddQuad(PartOf(DrawnArea(), from, to), VertexColor(), PartOf(SpriteUv(), from, to));
}

void Image::AddRadialFill(MeshBuilder& mesh) const
{
    const Vector2 centre{0.5f, 0.5f};
    // Equal corners make an empty rectangle, whose minimum is the point itself.
    const auto addPoint = [&](Vector2 share) {
        mesh.AddVertex({Vector3::From(PartOf(DrawnArea(), share, share).Min()), VertexColor(),
                        PartOf(SpriteUv(), share, share).Min()});
    };
    addPoint(centre);
    const int steps = Math::CeilToInt(_fillAmount * RadialSteps);
    for (int step = 0; step <= steps; ++step) {
        // The last step stops at the fill amount: 0.3 takes 3 steps, with rim points at 0, 0.125,
        // 0.25 and 0.3 of a turn.
        const float swept = std::min(static_cast<float>(step) / RadialSteps, _fillAmount);
        // Origins 0 to 3 start at the bottom, right, top and left: 0 gives minus a quarter turn,
        // which points down.
        const float angle =
            (static_cast<float>(_fillOrigin - 1) / 4 + (_fillClockwise ? -swept : swept)) * 2 * Math::Pi;
        const Vector2 direction{std::cos(angle), std::sin(angle)};
        // Dividing by twice the larger component moves the point onto the rim of the unit square.
        // At 45 degrees, 0.707 / 1.414 = 0.5 on both axes, which is the corner (1, 1).
        addPoint(centre + direction / (2 * std::max(std::abs(direction.x), std::abs(direction.y))));
        if (step > 0)
            mesh.AddTriangle(0, step, step + 1);
    }
}

} // namespace Engine
