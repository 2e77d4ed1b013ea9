#pragma once

#include "engine/graphics/ShaderSource.h"
#include "engine/graphics/gl/GlObject.h"

#include <deque>

namespace Engine::Gl {

/// The vectors that the vertex stage reads for each object or instance. Vertex.glsl has the same layout.
namespace ObjectSlot {
inline constexpr int Matrix = 0;
inline constexpr int Tint = 4;
inline constexpr int Occlusion = 5;
inline constexpr int Light = 6;
inline constexpr int Instanced = 15;
inline constexpr int Count = Instanced + ShaderSource::MaxInstanced;
} // namespace ObjectSlot

inline constexpr unsigned ViewBinding = 0;
inline constexpr unsigned BonesBinding = 1;
/// A program's own textures take the units after it.
inline constexpr int InstanceTextureUnit = 0;

struct Variant {
    int pass = 0;
    unsigned keywords = 0; ///< Bit i stands for the shader's keyword i.
    bool instanced = false;
    bool skinned = false;

    bool operator==(const Variant&) const = default;
};

struct Program {
    struct Value {
        PropertyId id;
        int location;
        int floats;
        Vector4 fallback; ///< When nobody sets or declares it.
    };
    struct Sampler {
        PropertyId id;
        int texelSizeLocation;
    };

    Variant variant;
    GlObject object;
    int objectDataLocation = -1;
    std::vector<Value> values;
    std::vector<Sampler> samplers;
};

/// The compiled variants of one shader.
class ShaderPrograms {
public:
    explicit ShaderPrograms(const ShaderSource& source) : _source(source) {}

    /// Compiles it on first use. Null once any variant has failed, which is logged.
    const Program* Get(Variant variant);
    bool HasFailed() const { return _failed; }
    void Clear() { _programs.clear(); }

private:
    std::string StageCode(Variant variant, const char* prelude, std::string_view code) const;
    Program Build(Variant variant) const;

    const ShaderSource& _source;
    std::deque<Program> _programs;
    bool _failed = false;
};

} // namespace Engine::Gl
