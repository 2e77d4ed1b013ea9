/*
 * Declares a graphic that pairs a shared texture with a uv rectangle, which picks the part shown
 * and scales the native size.
 */
#pragma once

#include "engine/ui/graphics/Graphic.h"

namespace Engine {

/// Shows any texture, or a part of it.
class RawImage : public MaskableGraphic {
public:
    static void Describe(Type<RawImage>& type);

    const Ref<Texture>& GetTexture() const { return _texture; }
    void SetTexture(Ref<Texture> texture) { _texture = std::move(texture); }
    Rect UvRect() const { return _uvRect; }
    void SetUvRect(Rect uv);

    Ref<Texture> MainTexture() const override { return _texture; }
    void SetNativeSize() override;

protected:
    void OnPopulateMesh(MeshBuilder& mesh) override;

private:
    Ref<Texture> _texture;
    // In fractions of the texture: the default spans it exactly once.
    Rect _uvRect{0, 0, 1, 1};
};

} // namespace Engine
