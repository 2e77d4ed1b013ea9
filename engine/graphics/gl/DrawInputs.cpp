/*
 * Supplies a draw with its uniforms, uniform blocks and textures. SetView uploads the block for
 * the view, SetProperties looks up each value and sampler that the program reads, and SetObject or
 * SetInstances passes the vectors of the objects, which Fill lays out alike for both. A single
 * object gets them as a uniform array, instances as rows of a texture. The program must already be
 * in use for SetProperties and SetObject, since glUniform calls act on the current one.
 */
#include "engine/graphics/gl/DrawInputs.h"

#include "engine/core/Reset.h"
#include "engine/graphics/LightProbes.h"
#include "engine/graphics/Texture2D.h"

#include <GLES3/gl3.h>

namespace Engine::Gl::DrawInputs {
namespace {

using ObjectVectors = std::array<Vector4, ObjectSlot::Count>;

struct Resources {
    GlObject viewBuffer, bonesBuffer, instanceTexture;
    std::vector<Ref<Texture2D>> solidTextures;
};

Resources resources;
const ResetHook releaseResources([] { resources = {}; });

/// Each upload gets fresh storage, so that it need not wait for earlier draws.
void UploadBlock(GlObject& buffer, unsigned binding, std::size_t blockSize, std::span<const std::byte> bytes)
{
    // Also true after a change of context, when the old handle counts as empty.
    if (!buffer)
        buffer = GlObject(GlObject::Kind::Buffer);
    glBindBufferBase(GL_UNIFORM_BUFFER, binding, buffer.Name());
    // Reserves the whole block even if fewer bytes follow, as for a mesh with few bones, because
    // the buffer has to back all of the shader's block. Bytes beyond blockSize are left out.
    glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(blockSize), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, static_cast<GLsizeiptr>(std::min(bytes.size(), blockSize)), bytes.data());
}

// Keeps one 1 x 1 texture per colour until the reset hook runs. Colours are compared in 8 bits, so
// near-equal ones share a texture. The comparison reads the pixel from memory, so these textures
// must not drop theirs.
Texture& SolidTexture(Color color)
{
    for (const Ref<Texture2D>& texture : resources.solidTextures)
        if (Color32::From(texture->GetPixel(0, 0)) == Color32::From(color))
            return *texture;
    Texture2D& texture = *resources.solidTextures.emplace_back(New<Texture2D>());
    texture.SetPixel(0, 0, color);
    return texture;
}

const ShaderValues::Entry* FindSet(const DrawCall& call, PropertyId id)
{
    const ShaderValues::Entry* entry = call.block ? call.block->Find(id) : nullptr;
    return entry ? entry : call.material->Values().Find(id);
}

/// Under a replacement shader, the defaults of the material's own shader come first.
const ShaderProperty* FindDeclared(const ShaderSource& source, const DrawCall& call, PropertyId id)
{
    const Ref<Shader> own = call.shader ? call.material->GetShader() : nullptr;
    const ShaderProperty* declared = own ? own->Source().FindProperty(id) : nullptr;
    return declared ? declared : source.FindProperty(id);
}

// A declared property hides a global with the same id even if neither block nor material sets it.
// The fallback is left for ids found nowhere.
Vector4 VectorFor(const ShaderSource& source, const DrawCall& call, PropertyId id, Vector4 fallback)
{
    if (const ShaderValues::Entry* entry = FindSet(call, id))
        return entry->vector;
    if (const ShaderProperty* declared = FindDeclared(source, call, id))
        return declared->defaultValue;
    const ShaderValues::Entry* global = Shader::Globals().Find(id);
    return global ? global->vector : fallback;
}

Texture& TextureFor(const ShaderSource& source, const DrawCall& call, PropertyId id)
{
    if (call.mainTexture && id == Material::MainTextureId())
        return *call.mainTexture;
    // An entry without a texture counts as not set, and the search goes on to the declared
    // default, which becomes a solid colour.
    if (const ShaderValues::Entry* entry = FindSet(call, id); entry && entry->texture)
        return *entry->texture;
    if (const ShaderProperty* declared = FindDeclared(source, call, id))
        return SolidTexture(Color::From(declared->defaultValue));
    const Ref<Texture> global = Shader::Globals().GetTexture(id);
    return global ? *global : SolidTexture(Color::White);
}

void SetValue(const Program::Value& uniform, Vector4 value)
{
    switch (uniform.floats) {
    case 1: glUniform1f(uniform.location, value.x); break;
    case 2: glUniform2f(uniform.location, value.x, value.y); break;
    case 3: glUniform3f(uniform.location, value.x, value.y, value.z); break;
    default: glUniform4f(uniform.location, value.x, value.y, value.z, value.w); break;
    }
}

// Light and occlusion are chosen separately. If the block has a light probe for this instance but
// no occlusion probe, occlusion stays at 1. Without a light probe both are interpolated at the
// position, and an occlusion probe from the block still replaces the result, so that check has to
// come last.
void FillLight(ObjectVectors& vectors, const DrawCall& call, Vector3 position, std::size_t instance)
{
    SphericalHarmonics light;
    Vector4 occlusion{1, 1, 1, 1};
    if (call.block && instance < call.block->Probes().size())
        light = call.block->Probes()[instance];
    else
        LightProbes::Interpolate({&position, 1}, {&light, 1}, {&occlusion, 1});
    if (call.block && instance < call.block->OcclusionProbes().size())
        occlusion = call.block->OcclusionProbes()[instance];

    vectors[ObjectSlot::Occlusion] = occlusion;
    for (int term = 0; term < SphericalHarmonics::TermCount; ++term)
        vectors[ObjectSlot::Light + term] = Vector4::From(light.terms[term]);
}

void Fill(ObjectVectors& vectors, const ShaderSource& source, const DrawCall& call, const Matrix4& toWorld,
          std::size_t instance)
{
    std::ranges::copy(toWorld.columns, vectors.begin() + ObjectSlot::Matrix);
    vectors[ObjectSlot::Tint] = call.tint.ToVector();
    FillLight(vectors, call, toWorld.columns[3].XYZ(), instance);

    // Instanced properties take one slot each in the order the shader source declares them, so
    // their number must fit into the slots from Instanced on.
    int slot = ObjectSlot::Instanced;
    for (const ShaderProperty& property : source.properties) {
        if (property.kind != ShaderProperty::Kind::Instanced)
            continue;
        const auto array = call.block ? call.block->VectorArray(property.id) : std::span<const Vector4>();
        // An array shorter than the number of instances is no error: the remaining instances share
        // the value that VectorFor finds.
        vectors[slot++] = instance < array.size() ? array[instance] : VectorFor(source, call, property.id, {});
    }
}

} // namespace

void SetView(const ViewUniforms& uniforms)
{
    UploadBlock(resources.viewBuffer, ViewBinding, sizeof uniforms, std::as_bytes(std::span(&uniforms, 1)));
}

void SetProperties(const Program& program, const ShaderSource& source, const DrawCall& call, const View& view)
{
    for (const Program::Value& uniform : program.values)
        SetValue(uniform, VectorFor(source, call, uniform.id, uniform.fallback));

    // Raised before each use, so the first sampler gets InstanceTextureUnit + 1 and the instance
    // texture keeps its own unit. The units follow the order of program.samplers.
    int unit = InstanceTextureUnit;
    for (const Program::Sampler& sampler : program.samplers) {
        Texture* texture = &TextureFor(source, call, sampler.id);
        // Sampling the texture that is being drawn into is undefined in OpenGL, so a copy stands
        // in, or black if there is none.
        if (texture == &view.target)
            texture = view.targetCopy ? view.targetCopy : &SolidTexture(Color::Black);
        // Must precede Bind, which binds to the active unit.
        glActiveTexture(GL_TEXTURE0 + ++unit);
        texture->Bind();
        const Vector2 size = texture->Size();
        // For a texture of 256 x 128 this is (1/256, 1/128, 256, 128).
        glUniform4f(sampler.texelSizeLocation, 1 / size.x, 1 / size.y, size.x, size.y);
    }
}

void SetObject(const Program& program, const ShaderSource& source, const DrawCall& call)
{
    ObjectVectors vectors;
    Fill(vectors, source, call, call.toWorld, 0);
    // Reads all the vectors as one run of floats, starting at the first x.
    glUniform4fv(program.objectDataLocation, ObjectSlot::Count, &vectors[0].x);
    if (!call.bones.empty())
        UploadBlock(resources.bonesBuffer, BonesBinding, Mesh::MaxBones * sizeof(Matrix4), std::as_bytes(call.bones));
}

// The caller keeps count within MaxInstancesPerDraw and first + count within call.instances. Rows
// start at 0 for each batch while the block's arrays are indexed over the whole call: with first =
// 256, row 3 holds instance 259.
void SetInstances(const ShaderSource& source, const DrawCall& call, std::size_t first, std::size_t count)
{
    static std::array<ObjectVectors, MaxInstancesPerDraw> rows;
    for (std::size_t i = 0; i < count; ++i)
        Fill(rows[i], source, call, call.instances[first + i], first + i);

    if (!resources.instanceTexture)
        resources.instanceTexture = GlObject(GlObject::Kind::Texture);
    glActiveTexture(GL_TEXTURE0 + InstanceTextureUnit);
    glBindTexture(GL_TEXTURE_2D, resources.instanceTexture.Name());
    // Without this the texture could not be sampled: GL's default filter expects mip maps, and
    // OpenGL ES 3.0 does not filter 32-bit floats.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // One row per instance and one texel per vector: slot s of row i is texel (s, i).
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, ObjectSlot::Count, static_cast<GLsizei>(count), 0, GL_RGBA, GL_FLOAT,
                 rows.data());
}

} // namespace Engine::Gl::DrawInputs
