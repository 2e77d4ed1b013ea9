/*
 * Manages textures that can be drawn into, and a pool that lends them out for short use. The GL
 * objects are made only when Bind or Framebuffer first needs them, and Release drops them so that
 * the next use makes them again. A temporary is either on loan or in the pool; each frame the pool
 * lets go of those that have lain idle too long.
 */
#include "engine/graphics/RenderTexture.h"

#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/core/types/Type.h"
#include "engine/graphics/gl/Context.h"
#include "engine/scene/Frame.h"

#include <GLES3/gl3.h>

namespace Engine {
namespace {

/// How long an unused temporary is kept.
constexpr int IdleFrames = 15;
constexpr int ShallowDepthBits = 16;

struct Idle {
    Ref<RenderTexture> texture;
    int sinceFrame;
};

std::vector<Idle> pool;
// Counts temporaries that were handed out and have been neither returned nor destroyed.
int loanCount = 0;

// A texture returned in frame 100 is kept through frame 115 and dropped in frame 116.
const FrameSystem trimPool(
    Phase::Present,
    [] { std::erase_if(pool, [](const Idle& idle) { return Time::FrameCount() - idle.sinceFrame > IdleFrames; }); }, 1);

const ResetHook emptyPool([] {
    pool.clear();
    RenderTexture::active = nullptr;
});

// Works on the texture that is bound to GL_TEXTURE_2D, so the caller binds it first. 16 bits or
// fewer give a 16-bit buffer, more give a 24-bit one.
void AllocateDepth(int width, int height, int bits)
{
    glTexStorage2D(GL_TEXTURE_2D, 1, bits > ShallowDepthBits ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16, width,
                   height);
}

void AllocateColor(int width, int height, RenderTextureFormat format)
{
    constexpr std::size_t LargestPixel = 8;
    // Sized for the widest format, four half floats or 8 bytes a pixel; the others read only part
    // of it. Passing zeros instead of null is what makes new contents transparent black.
    const Bytes zeros(LargestPixel * width * height);
    if (format == RenderTextureFormat::ARGBHalf && Gl::Context::CanDrawToHalfFloats())
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, width, height, 0, GL_RGBA, GL_HALF_FLOAT, zeros.data());
    else if (format == RenderTextureFormat::RGB565)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB565, width, height, 0, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, zeros.data());
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, zeros.data());
}

} // namespace

ENGINE_TYPE(RenderTexture, Texture);
ENGINE_ENUM(RenderTextureFormat, ARGB32, Depth, ARGBHalf, RGB565, Default);

void RenderTexture::Describe(Type<RenderTexture>& type)
{
    type.Constructor<int, int, int, RenderTextureFormat>(Defaults(0, RenderTextureFormat::Default))
        .Field("depth", &RenderTexture::_depthBits, ReadOnly | TemplateOnly)
        .Field("format", &RenderTexture::_format, ReadOnly | TemplateOnly)
        .StaticField("active", &RenderTexture::active)
        .StaticMethod("GetTemporary", &RenderTexture::GetTemporary, Defaults(0, RenderTextureFormat::Default))
        .StaticMethod("ReleaseTemporary", &RenderTexture::ReleaseTemporary)
        .Method("Resize", &RenderTexture::Resize)
        .Method("Release", &RenderTexture::Release)
        .Method("IsCreated", &RenderTexture::IsCreated);
}

Ref<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depthBits, RenderTextureFormat format)
{
    // The requested size is clamped before comparing, so an oversized request can still match a
    // texture of the largest size. Depth bits and format must be equal: a 24-bit depth buffer
    // doesn't serve a request for 16.
    const auto fits = [&](const Idle& idle) {
        const Ref<RenderTexture>& texture = idle.texture;
        return texture && texture->_width == std::clamp(width, 1, MaxSize) &&
               texture->_height == std::clamp(height, 1, MaxSize) && texture->_depthBits == depthBits &&
               texture->_format == format;
    };
    Ref<RenderTexture> texture;
    if (const auto idle = std::ranges::find_if(pool, fits); idle != pool.end()) {
        texture = idle->texture;
        pool.erase(idle);
    } else {
        texture = New<RenderTexture>(width, height, depthBits, format);
    }
    // The last borrower may have changed the sampling, and Bind itself sets depth textures to
    // point filtering.
    texture->filterMode = FilterMode::Bilinear;
    texture->wrapMode = WrapMode::Clamp;
    texture->_onLoan = true;
    ++loanCount;
    return texture;
}

void RenderTexture::ReleaseTemporary(const Ref<RenderTexture>& texture)
{
    // The exchange clears the flag as it tests it, so a second release does nothing and the same
    // texture can't enter the pool twice.
    if (!texture || !std::exchange(texture->_onLoan, false))
        return;
    --loanCount;
    pool.push_back({texture, Time::FrameCount()});
}

int RenderTexture::TemporaryCount()
{
    return loanCount;
}

RenderTexture::RenderTexture(int width, int height, int depthBits, RenderTextureFormat format)
    : _depthBits(depthBits), _format(format)
{
    SetSize(width, height);
    wrapMode = WrapMode::Clamp;
}

RenderTexture::~RenderTexture()
{
    // A temporary that is dropped without being released must still leave the count.
    if (_onLoan)
        --loanCount;
}

void RenderTexture::OnLoaded()
{
    SetSize(_width, _height);
}

void RenderTexture::Resize(int width, int height)
{
    const Vector2 before = Size();
    SetSize(width, height);
    // Compared after SetSize, so asking for the size it already has keeps the contents and the GL
    // objects.
    if (Size() != before)
        Release();
}

void RenderTexture::Release()
{
    _framebuffer = {};
    _depth = {};
    _glTexture = {};
}

void RenderTexture::Create()
{
    // The new texture has to be bound when this returns, because the allocations below act on the
    // bound one.
    CreateGlTexture();
    if (_format == RenderTextureFormat::Depth)
        AllocateDepth(_width, _height, _depthBits);
    else
        AllocateColor(_width, _height, _format);
}

void RenderTexture::Bind()
{
    if (!_glTexture)
        Create();
    // Depth cannot be filtered.
    if (_format == RenderTextureFormat::Depth)
        filterMode = FilterMode::Point;
    glBindTexture(GL_TEXTURE_2D, _glTexture.Name());
    ApplySampling(false);
}

// Builds the framebuffer once and returns the kept name afterwards. Only the building call binds
// it, so callers can't count on it being bound.
unsigned RenderTexture::Framebuffer()
{
    if (_framebuffer)
        return _framebuffer.Name();
    if (!_glTexture)
        Create();
    _framebuffer = Gl::GlObject(Gl::GlObject::Kind::Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer.Name());
    const bool depthOnly = _format == RenderTextureFormat::Depth;
    // A depth texture is itself the depth attachment and has no colour attachment.
    glFramebufferTexture2D(GL_FRAMEBUFFER, depthOnly ? GL_DEPTH_ATTACHMENT : GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                           _glTexture.Name(), 0);
    // A colour texture with depth bits gets a second texture for its depth, which is freed
    // together with it in Release.
    if (!depthOnly && _depthBits > 0) {
        _depth = Gl::GlObject(Gl::GlObject::Kind::Texture);
        glBindTexture(GL_TEXTURE_2D, _depth.Name());
        AllocateDepth(_width, _height, _depthBits);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _depth.Name(), 0);
    }
    return _framebuffer.Name();
}

void RenderTexture::BeginWriting()
{
    // Binds explicitly, as Framebuffer returns without binding when the framebuffer already
    // exists.
    glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer());
    ++_writeCount;
}

} // namespace Engine
