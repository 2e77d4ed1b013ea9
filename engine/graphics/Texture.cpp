/*
 * Keeps the size and sampling state that textures share. A subclass makes its GPU texture with
 * CreateGlTexture, fills it and calls ApplySampling while it is bound, since the GL calls act on
 * whatever GL_TEXTURE_2D holds. _appliedSampling links the two: it remembers what the GPU texture
 * was last given, so binding an unchanged one costs no parameter calls.
 */
#include "engine/graphics/Texture.h"

#include "engine/core/types/Type.h"
#include "engine/graphics/QualitySettings.h"

#include <GLES3/gl3.h>
#include <bit>

namespace Engine {

ENGINE_TYPE(Texture, Asset);
ENGINE_ENUM(FilterMode, Point, Bilinear);
ENGINE_ENUM(WrapMode, Repeat, Clamp, Mirror);

void Texture::Describe(Type<Texture>& type)
{
    type.Field("width", &Texture::_width, ReadOnly | TemplateOnly)
        .Field("height", &Texture::_height, ReadOnly | TemplateOnly)
        .Field("filterMode", &Texture::filterMode)
        .Field("wrapMode", &Texture::wrapMode);
}

void Texture::SetSize(int width, int height)
{
    _width = std::clamp(width, 1, MaxSize);
    _height = std::clamp(height, 1, MaxSize);
}

void Texture::CreateGlTexture()
{
    _glTexture = Gl::GlObject(Gl::GlObject::Kind::Texture);
    // A new GPU texture starts with GL's defaults, so the remembered state must go or
    // ApplySampling could skip it.
    _appliedSampling = -1;
    glBindTexture(GL_TEXTURE_2D, _glTexture.Name());
}

void Texture::ApplySampling(bool hasMips)
{
    const bool point = filterMode == FilterMode::Point;
    const int wrap = wrapMode == WrapMode::Clamp    ? GL_CLAMP_TO_EDGE
                     : wrapMode == WrapMode::Mirror ? GL_MIRRORED_REPEAT
                                                    : GL_REPEAT;
    // The chain halves the longer side down to 1: for 256 x 100, bit_width(256) is 9, so the last
    // level is 8.
    const int lastLevel = hasMips ? std::bit_width(static_cast<unsigned>(std::max(_width, _height))) - 1 : 0;
    const int firstLevel = std::clamp(QualitySettings::Current().textureMipLimit, 0, lastLevel);
    // At MaxSize firstLevel is at most 13, so it stays below bit 8, where wrap begins.
    const int sampling = wrap << 8 | firstLevel << 1 | point;
    if (std::exchange(_appliedSampling, sampling) == sampling)
        return;

    const int magnify = point ? GL_NEAREST : GL_LINEAR;
    const int withMips = point ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, hasMips ? withMips : magnify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, firstLevel);
}

} // namespace Engine
