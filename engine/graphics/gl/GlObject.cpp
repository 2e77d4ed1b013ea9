/*
 * Owns one OpenGL name per object and ties it to the context it was made in. The generation stored
 * at construction is compared with the current one, so a handle turns false once its context is
 * gone, and its destructor then leaves GL alone. A count of live objects is kept alongside.
 */
#include "engine/graphics/gl/GlObject.h"

#include "engine/graphics/gl/Context.h"

#include <GLES3/gl3.h>
#include <utility>

namespace Engine::Gl {
namespace {

int& LiveInContext()
{
    static int count = 0;
    static int generation = 0;
    // Objects of an earlier context ended with it, so the count starts again from 0.
    if (std::exchange(generation, Context::Generation()) != Context::Generation())
        count = 0;
    return count;
}

} // namespace

GlObject::GlObject(Kind kind) : _kind(kind), _generation(Context::Generation())
{
    switch (kind) {
    case Kind::Texture: glGenTextures(1, &_name); break;
    case Kind::Buffer: glGenBuffers(1, &_name); break;
    case Kind::VertexArray: glGenVertexArrays(1, &_name); break;
    case Kind::Framebuffer: glGenFramebuffers(1, &_name); break;
    case Kind::Program: _name = glCreateProgram(); break;
    }
    ++LiveInContext();
}

GlObject::GlObject(GlObject&& other) noexcept
{
    *this = std::move(other);
}

GlObject& GlObject::operator=(GlObject&& other) noexcept
{
    // The old object passes to other and is freed by its destructor, at once if other is a
    // temporary.
    std::swap(_kind, other._kind);
    std::swap(_name, other._name);
    std::swap(_generation, other._generation);
    return *this;
}

GlObject::~GlObject()
{
    // In a newer context the same number may name a different object, which must not be deleted.
    if (!*this)
        return;
    switch (_kind) {
    case Kind::Texture: glDeleteTextures(1, &_name); break;
    case Kind::Buffer: glDeleteBuffers(1, &_name); break;
    case Kind::VertexArray: glDeleteVertexArrays(1, &_name); break;
    case Kind::Framebuffer: glDeleteFramebuffers(1, &_name); break;
    case Kind::Program: glDeleteProgram(_name); break;
    }
    --LiveInContext();
}

GlObject::operator bool() const
{
    return _name != 0 && _generation == Context::Generation();
}

int GlObject::LiveCount()
{
    return LiveInContext();
}

} // namespace Engine::Gl
