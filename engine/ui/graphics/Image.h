#pragma once

#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/layout/Layout.h"

namespace Engine {

class Sprite;

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

/// Shows a sprite, one sprite pixel to a canvas unit; without one, a plain colour.
class Image : public MaskableGraphic, public LayoutSource {
public:
    static void Describe(Type<Image>& type);

    const Ref<Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(Ref<Sprite> sprite);
    ImageType GetImageType() const { return _imageType; }
    void SetImageType(ImageType type);
    /// Of a simple or filled image: the sprite keeps its shape inside the rectangle.
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool preserve);

    float FillAmount() const { return _fillAmount; }
    /// Clamped to 0..1. It shows on a filled image only.
    void SetFillAmount(float amount);
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method);
    /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    int FillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin);
    bool FillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool clockwise);

    Ref<Texture> MainTexture() const override;
    void SetNativeSize() override;
    LayoutSizes Measure(int axis) override;

protected:
    void OnPopulateMesh(MeshBuilder& mesh) override;

private:
    Rect DrawnArea() const;
    Rect SpriteUv() const;
    void AddSlices(MeshBuilder& mesh) const;
    void AddTiles(MeshBuilder& mesh) const;
    void AddStraightFill(MeshBuilder& mesh) const;
    void AddRadialFill(MeshBuilder& mesh) const;

    Ref<Sprite> _sprite;
    ImageType _imageType = ImageType::Simple;
    bool _preserveAspect = false;
    float _fillAmount = 1;
    FillMethod _fillMethod = FillMethod::Horizontal;
    int _fillOrigin = 0;
    bool _fillClockwise = true;
};

} // namespace Engine
