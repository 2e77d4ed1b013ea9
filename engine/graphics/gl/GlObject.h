#pragma once

namespace Engine::Gl {

/// Owns one object of the drawing context. When that context goes, it tests as absent.
class GlObject {
public:
    enum class Kind { Texture, Buffer, VertexArray, Framebuffer, Program };

    GlObject() = default;
    /// Needs a context.
    explicit GlObject(Kind kind);
    GlObject(GlObject&& other) noexcept;
    GlObject& operator=(GlObject&& other) noexcept;
    ~GlObject();

    explicit operator bool() const;
    unsigned Name() const { return _name; }
    /// How many there are in the present context.
    static int LiveCount();

private:
    Kind _kind = Kind::Texture;
    unsigned _name = 0;
    int _generation = 0;
};

} // namespace Engine::Gl
