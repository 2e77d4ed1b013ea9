#pragma once

#include "engine/graphics/Texture2D.h"

namespace Engine {

/// A rectangle of a texture. A PNG file loads as the sprite of its whole picture.
class Sprite : public Asset {
public:
    static void Describe(Type<Sprite>& type);
    /// An empty `rect` stands for the whole texture.
    static Ref<Sprite> Create(Ref<Texture2D> texture, Rect rect = {}, Vector2 pivot = {0.5f, 0.5f},
                              float pixelsPerUnit = 100);

    /// `rect` in texture coordinates.
    Rect UvRect() const;
    /// In units, around the pivot.
    Rect LocalRect() const;
    void OnLoaded() override;

    Ref<Texture2D> texture;
    Rect rect;                 ///< Pixels from the bottom left.
    Vector2 pivot{0.5f, 0.5f}; ///< Shares of `rect`.
    Vector4 border;            ///< Pixels that slicing does not stretch: left, bottom, right, top.
    float pixelsPerUnit = 100;
};

} // namespace Engine
