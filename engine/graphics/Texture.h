#pragma once

#include "engine/assets/Asset.h"
#include "engine/graphics/gl/GlObject.h"

namespace Engine {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Repeat, Clamp, Mirror };

/// A picture that shaders can sample. Row 0 is at the bottom.
class Texture : public Asset {
public:
    static constexpr int MaxSize = 8192;

    static void Describe(Type<Texture>& type);

    int Width() const { return _width; }
    int Height() const { return _height; }
    Vector2 Size() const { return {static_cast<float>(_width), static_cast<float>(_height)}; }

    /// For the drawing code: brings it up to date and binds it to the active texture unit.
    virtual void Bind() = 0;

    FilterMode filterMode = FilterMode::Bilinear;
    WrapMode wrapMode = WrapMode::Repeat;

protected:
    /// Clamps both to 1..MaxSize.
    void SetSize(int width, int height);
    /// Gives the bound texture its filter, wrap mode and mip limit, unless it has them already.
    void ApplySampling(bool hasMips);
    /// Makes and binds a new GPU texture.
    void CreateGlTexture();

    Gl::GlObject _glTexture;
    int _width = 1;
    int _height = 1;

private:
    int _appliedSampling = -1;
};

} // namespace Engine
