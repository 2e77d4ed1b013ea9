#pragma once

#include "engine/graphics/Texture.h"

namespace Engine {

/// ARGBHalf falls back to ARGB32 where the device cannot draw into it.
enum class RenderTextureFormat { ARGB32 = 0, Depth = 1, ARGBHalf = 2, RGB565 = 4, Default = 7 };

/// A texture that can be drawn into. Its GPU memory is taken at first use, and starts transparent black.
class RenderTexture : public Texture {
public:
    static void Describe(Type<RenderTexture>& type);
    /// From the pool: bilinear, clamped, with whatever was last drawn into it. It may be kept for any time.
    static Ref<RenderTexture> GetTemporary(int width, int height, int depthBits = 0,
                                           RenderTextureFormat format = RenderTextureFormat::Default);
    /// Nothing for a texture that is absent or not on loan.
    static void ReleaseTemporary(const Ref<RenderTexture>& texture);
    /// How many temporaries are on loan.
    static int TemporaryCount();

    RenderTexture() : RenderTexture(1, 1) {}
    /// `depthBits`: 0 for no depth buffer, up to 16 for a 16-bit one, more for a 24-bit one.
    RenderTexture(int width, int height, int depthBits = 0, RenderTextureFormat format = RenderTextureFormat::Default);
    ~RenderTexture() override;

    int DepthBits() const { return _depthBits; }
    RenderTextureFormat Format() const { return _format; }
    /// A new size drops the contents.
    void Resize(int width, int height);
    /// Frees the GPU memory until the next use.
    void Release();
    bool IsCreated() const { return static_cast<bool>(_glTexture); }

    void Bind() override;
    void OnLoaded() override;
    /// For the drawing code: its framebuffer, which this may bind.
    unsigned Framebuffer();
    /// For the drawing code: binds the framebuffer and counts that as a write.
    void BeginWriting();
    unsigned WriteCount() const { return _writeCount; }

    /// What Texture2D::ReadPixels reads; none for the screen.
    static inline Ref<RenderTexture> active;

private:
    void OnUnload() override { Release(); }
    void Create();

    int _depthBits;
    RenderTextureFormat _format;
    Gl::GlObject _depth;
    Gl::GlObject _framebuffer;
    unsigned _writeCount = 0;
    bool _onLoan = false;
};

/// A temporary render texture that goes back to the pool at the end of the scope.
class ScopedRenderTexture {
public:
    ScopedRenderTexture(int width, int height, int depthBits = 0,
                        RenderTextureFormat format = RenderTextureFormat::Default)
        : _texture(RenderTexture::GetTemporary(width, height, depthBits, format))
    {}
    ScopedRenderTexture(const ScopedRenderTexture&) = delete;
    ScopedRenderTexture& operator=(const ScopedRenderTexture&) = delete;
    ~ScopedRenderTexture() { RenderTexture::ReleaseTemporary(_texture); }

    RenderTexture& operator*() const { return *_texture; }
    RenderTexture* operator->() const { return _texture.Get(); }

private:
    Ref<RenderTexture> _texture;
};

} // namespace Engine
