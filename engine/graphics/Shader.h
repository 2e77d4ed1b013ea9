#pragma once

#include "engine/assets/Asset.h"
#include "engine/graphics/ShaderValues.h"

#include <memory>

namespace Engine {

struct ShaderSource;
namespace Gl {
class ShaderPrograms;
}

/// Draws go in rising queue order. Up to `LastOpaque` they come before all that is transparent.
namespace RenderQueue {
inline constexpr int Geometry = 2000;
inline constexpr int LastOpaque = 2500;
inline constexpr int Transparent = 3000;
} // namespace RenderQueue

/// A ".shader" file, as docs/drawing.md describes it. It is compiled when it first draws.
class Shader : public Asset {
public:
    static void Describe(Type<Shader>& type);
    /// Throws with the line and the reason when the text is not in the format.
    static Ref<Shader> Parse(std::string_view text);
    /// By the name that it declares, among the loaded shaders and then the built-in ones: "Lit", "Unlit",
    /// "Transparent", "Additive", "Sprite", "UI", "Screen" and a few more. Null when there is none.
    static Ref<Shader> Find(std::string_view declaredName);

    /// The values of the properties that neither the material nor a property block sets.
    static ShaderValues& Globals();
    /// A plain switch: not counted.
    static void SetKeyword(std::string_view keyword, bool enabled);
    static bool IsKeywordEnabled(std::string_view keyword);

    explicit Shader(ShaderSource source);
    ~Shader() override;

    /// False once it is known not to compile. It makes no drawing context in order to find out.
    bool IsSupported();
    int PassCount() const;
    bool HasProperty(PropertyId id) const;
    const ShaderSource& Source() const { return *_source; }
    Gl::ShaderPrograms& Programs() { return *_programs; }

private:
    void OnUnload() override;

    std::unique_ptr<ShaderSource> _source;
    std::unique_ptr<Gl::ShaderPrograms> _programs;
};

} // namespace Engine
