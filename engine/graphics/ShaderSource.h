#pragma once

#include "engine/graphics/Shader.h"

namespace Engine {

enum class BlendFactor {
    Zero,
    One,
    SrcColor,
    OneMinusSrcColor,
    SrcAlpha,
    OneMinusSrcAlpha,
    DstColor,
    OneMinusDstColor,
};
enum class DepthTest { Less, LessEqual, Equal, Greater, Always };
enum class CullMode { Back, Front, Off };

struct RenderState {
    BlendFactor sourceFactor = BlendFactor::One;
    BlendFactor destinationFactor = BlendFactor::Zero;
    DepthTest depthTest = DepthTest::LessEqual;
    CullMode cull = CullMode::Back;
    bool depthWrite = true;
    bool colorWrite = true;

    bool operator==(const RenderState&) const = default;
};

struct ShaderPass {
    RenderState state;
    bool isShadow = false;
    std::string replaces; ///< The tag value that it is for in a replacement shader; empty for any.
    std::string vertex;   ///< Empty: the standard one.
    std::string fragment; ///< Empty: it writes no colour of its own.
};

struct ShaderProperty {
    enum class Kind { Float, Vector, Texture, Instanced };

    PropertyId id;
    Kind kind;
    Vector4 defaultValue; ///< Of a texture: the colour that it samples while none is set.
};

/// A ".shader" file taken apart.
struct ShaderSource {
    static constexpr int MaxKeywords = 8;
    static constexpr int MaxInstanced = 4;

    /// Throws with the line and the reason.
    static ShaderSource Parse(std::string_view text);

    /// Null when it is not declared.
    const ShaderProperty* FindProperty(PropertyId id) const;
    /// Empty when it has no such tag.
    std::string_view Tag(std::string_view tag) const;
    /// -1 when it has none.
    int ShadowPass() const;

    std::string name;
    int queue = RenderQueue::Geometry;
    std::vector<std::pair<std::string, std::string>> tags;
    std::vector<std::string> keywords;
    std::vector<ShaderProperty> properties;
    std::string common; ///< Comes before both stages of every pass.
    std::vector<ShaderPass> passes;
};

} // namespace Engine
