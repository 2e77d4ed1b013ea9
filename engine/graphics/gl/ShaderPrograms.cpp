/*
 * Assembles, compiles and links a shader's GL programs, one for each variant asked for, and keeps
 * them for reuse. Get searches the kept programs and otherwise calls Build, which puts the text of
 * both stages together, links them and records the uniforms that draws must fill. Errors travel up
 * as exceptions to Get, which logs the first one and marks the whole shader as failed.
 */
#include "engine/graphics/gl/ShaderPrograms.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/graphics/Material.h"

#include <GLES3/gl3.h>
#include <fmt/format.h>

namespace Engine::Gl {
namespace {

constexpr const char* CommonPrelude =
#include "engine/graphics/shaders/Common.glsl.inc"
    ;
constexpr const char* VertexPrelude =
#include "engine/graphics/shaders/Vertex.glsl.inc"
    ;
constexpr const char* FragmentPrelude =
#include "engine/graphics/shaders/Fragment.glsl.inc"
    ;
constexpr const char* StandardVertex = "void main() { EmitVertex(ObjectToWorld()); }\n";
constexpr const char* StandardFragment = "void main() { fragColor = vec4(0.0); }\n";
constexpr int LongestMessage = 4096;
constexpr int LongestName = 256;

// AddUniform recognises these suffixes, so a change here needs one there.
std::string TextureDeclarations(const std::string& name)
{
    return fmt::format("uniform sampler2D {0};\nuniform vec4 {0}_ST;\nuniform vec4 {0}_TexelSize;\n", name);
}

std::string Declarations(const ShaderSource& source)
{
    const PropertyId mainTexture = Material::MainTextureId();
    // The main texture is declared even when the shader does not list it, but not twice, which
    // would fail to compile.
    std::string code = source.FindProperty(mainTexture) ? "" : TextureDeclarations(mainTexture.Name());
    int slot = ObjectSlot::Instanced;
    for (const ShaderProperty& property : source.properties) {
        const std::string& name = property.id.Name();
        switch (property.kind) {
        case ShaderProperty::Kind::Float: code += fmt::format("uniform float {};\n", name); break;
        case ShaderProperty::Kind::Vector: code += fmt::format("uniform vec4 {};\n", name); break;
        case ShaderProperty::Kind::Texture: code += TextureDeclarations(name); break;
        // An instanced property becomes a macro rather than a uniform. Slots follow the order of
        // the properties: the first reads ObjectData(15), the second ObjectData(16).
        case ShaderProperty::Kind::Instanced: code += fmt::format("#define {} ObjectData({})\n", name, slot++); break;
        }
    }
    return code;
}

void AttachStage(GLuint program, GLenum stage, const std::string& code)
{
    const GLuint shader = glCreateShader(stage);
    const char* text = code.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    char message[LongestMessage] = {};
    glGetShaderInfoLog(shader, LongestMessage, nullptr, message);
    glAttachShader(program, shader);
    // While attached, the shader is only marked for deletion. Attaching and deleting come before
    // the throw, so a failed stage is freed along with its program.
    glDeleteShader(shader); // It goes with the program.
    if (!compiled)
        throw std::runtime_error(
            fmt::format("{} stage: {}", stage == GL_VERTEX_SHADER ? "vertex" : "fragment", message));
}

void Link(GLuint program)
{
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked)
        return;
    char message[LongestMessage] = {};
    glGetProgramInfoLog(program, LongestMessage, nullptr, message);
    throw std::runtime_error(message);
}

void BindBlock(GLuint program, const char* name, unsigned binding)
{
    // The linker drops a block that the code does not use, so a missing one is no error.
    if (const GLuint block = glGetUniformBlockIndex(program, name); block != GL_INVALID_INDEX)
        glUniformBlockBinding(program, block, binding);
}

/// 0 for a type that no property can have.
int FloatsIn(GLenum type)
{
    switch (type) {
    case GL_FLOAT: return 1;
    case GL_FLOAT_VEC2: return 2;
    case GL_FLOAT_VEC3: return 3;
    case GL_FLOAT_VEC4: return 4;
    default: return 0;
    }
}

void AddUniform(Program& program, const std::string& name, GLenum type)
{
    const GLuint object = program.object.Name();
    const GLint location = glGetUniformLocation(object, name.c_str());
    // Members of uniform blocks are listed among the active uniforms but have no location. Texel
    // sizes are looked up together with their sampler.
    if (location < 0 || name.ends_with("_TexelSize"))
        return;
    // GL reports an array under the name of its first element.
    if (name == "ObjectVectors[0]") {
        program.objectDataLocation = location;
    } else if (name == "InstanceVectors") {
        glUniform1i(location, InstanceTextureUnit);
    } else if (type == GL_SAMPLER_2D) {
        program.samplers.push_back({name, glGetUniformLocation(object, (name + "_TexelSize").c_str())});
        // The sampler is already in the list, so the first gets unit 1 and the second unit 2,
        // leaving unit 0 to the instance texture.
        glUniform1i(location, InstanceTextureUnit + static_cast<int>(program.samplers.size()));
    } else if (const int floats = FloatsIn(type)) {
        program.values.push_back({name, location, floats, name.ends_with("_ST") ? Vector4{1, 1, 0, 0} : Vector4{}});
    }
}

void FindUniforms(Program& program)
{
    const GLuint object = program.object.Name();
    // glUniform1i in AddUniform writes to the program in use, so this must come first. It bypasses
    // the painter's record of the current program.
    glUseProgram(object);
    // Linking resets block bindings to 0, so they are set after it.
    BindBlock(object, "View", ViewBinding);
    BindBlock(object, "Bones", BonesBinding);
    GLint count = 0;
    glGetProgramiv(object, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char name[LongestName] = {};
        GLint length = 0;
        GLenum type = 0;
        glGetActiveUniform(object, i, LongestName, nullptr, &length, &type, name);
        AddUniform(program, name, type);
    }
}

} // namespace

const Program* ShaderPrograms::Get(Variant variant)
{
    if (_failed)
        return nullptr;
    // A lost context takes all its programs along. Clearing here keeps programs of two contexts
    // from mixing, so testing the first is enough.
    if (!_programs.empty() && !_programs.front().object)
        Clear();
    for (const Program& program : _programs)
        if (program.variant == variant)
            return &program;
    try {
        // Growing a deque at its end leaves its elements in place, so pointers handed out earlier
        // stay valid. If Build throws, nothing is added.
        return &_programs.emplace_back(Build(variant));
    } catch (const std::runtime_error& error) {
        // Clear does not reset this flag, so a broken shader is neither compiled nor logged again.
        _failed = true;
        Clear();
        Log::Error(fmt::format("Shader \"{}\", pass {}, does not compile: {}", _source.name, variant.pass,
                               Strings::Trim(error.what())));
        return nullptr;
    }
}

std::string ShaderPrograms::StageCode(Variant variant, const char* prelude, std::string_view code) const
{
    // GLSL wants the version before everything else. The defines follow it so that all later parts
    // can test them; keyword bits 5 define the first and third keywords.
    std::string defines = "#version 300 es\n";
    for (std::size_t i = 0; i < _source.keywords.size(); ++i)
        if (variant.keywords >> i & 1)
            defines += fmt::format("#define {} 1\n", _source.keywords[i]);
    if (variant.instanced)
        defines += "#define INSTANCED 1\n";
    if (variant.skinned)
        defines += "#define SKINNED 1\n";
    return fmt::format("{}{}{}{}{}{}", defines, CommonPrelude, Declarations(_source), prelude, _source.common, code);
}

Program ShaderPrograms::Build(Variant variant) const
{
    // The index is not checked here; Painter::DrawPass has already rejected passes out of range.
    const ShaderPass& pass = _source.passes[variant.pass];
    Program program{variant, GlObject(GlObject::Kind::Program)};
    const GLuint object = program.object.Name();
    AttachStage(object, GL_VERTEX_SHADER,
                StageCode(variant, VertexPrelude, pass.vertex.empty() ? StandardVertex : pass.vertex));
    AttachStage(object, GL_FRAGMENT_SHADER,
                StageCode(variant, FragmentPrelude, pass.fragment.empty() ? StandardFragment : pass.fragment));
    Link(object);
    FindUniforms(program);
    return program;
}

} // namespace Engine::Gl
