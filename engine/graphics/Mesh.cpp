/*
 * Holds triangle data in ordinary vectors and copies it to OpenGL buffers when the mesh is drawn.
 * Changes to the vectors count only after Apply, which checks them, works out the bounds and marks
 * an upload as due. Bind then creates the vertex array if needed and does that upload, so
 * everything before it works without a drawing context. Loading fills the vertices one channel at
 * a time and ends in Apply, while unloading drops both copies.
 */
#include "engine/graphics/Mesh.h"

#include "engine/core/types/Type.h"

#include <GLES3/gl3.h>
#include <fmt/format.h>

namespace Engine {
namespace {

// One input of the vertex shader. When normalized is true, whole numbers arrive scaled to 0..1, so
// a colour byte of 255 reads as 1.
struct Attribute {
    GLint size;
    GLenum type;
    bool normalized;
    std::size_t offset;
};

// In the order of the locations in Vertex.glsl.
constexpr Attribute VertexAttributes[] = {
    {3, GL_FLOAT, false, offsetof(Vertex, position)}, {4, GL_UNSIGNED_BYTE, true, offsetof(Vertex, color)},
    {2, GL_FLOAT, false, offsetof(Vertex, uv)},       {3, GL_FLOAT, false, offsetof(Vertex, normal)},
    {4, GL_FLOAT, false, offsetof(Vertex, tangent)},  {2, GL_FLOAT, false, offsetof(Vertex, uv1)},
    {2, GL_FLOAT, false, offsetof(Vertex, uv2)},      {2, GL_FLOAT, false, offsetof(Vertex, uv3)},
};
// The bone numbers are bytes that are not normalised, so bone 7 reaches the shader as 7.0.
constexpr Attribute SkinAttributes[] = {
    {4, GL_UNSIGNED_BYTE, false, offsetof(BoneWeights, bones)},
    {4, GL_FLOAT, false, offsetof(BoneWeights, weights)},
};
// The skin follows the eight vertex attributes, at locations 8 and 9. Adding an entry to
// VertexAttributes moves both, and the shader must move with them.
constexpr GLuint BonesLocation = std::size(VertexAttributes);
constexpr GLuint WeightsLocation = BonesLocation + 1;

template <class Element>
void UploadBuffer(Gl::GlObject& buffer, GLenum target, const std::vector<Element>& elements)
{
    // Must be decided before the buffer is created below: a first upload is hinted as static, and
    // a mesh that is uploaded again as dynamic.
    const GLenum usage = buffer ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    if (!buffer)
        buffer = Gl::GlObject(Gl::GlObject::Kind::Buffer);
    glBindBuffer(target, buffer.Name());
    glBufferData(target, static_cast<GLsizeiptr>(elements.size() * sizeof(Element)), elements.data(), usage);
}

// OpenGL ties each pointer to the buffer bound to GL_ARRAY_BUFFER at the time of the call, so this
// must directly follow that buffer's upload.
void PointAttributes(GLuint location, std::span<const Attribute> attributes, GLsizei stride)
{
    for (const Attribute& attribute : attributes) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location++, attribute.size, attribute.type, attribute.normalized, stride,
                              reinterpret_cast<const void*>(attribute.offset));
    }
}

template <class Value, Value Vertex::*Field>
std::vector<Value> Gather(const Mesh& mesh)
{
    std::vector<Value> values(mesh.vertices.size());
    std::ranges::transform(mesh.vertices, values.begin(), Field);
    return values;
}

template <class Value, Value Vertex::*Field>
void Scatter(Mesh& mesh, const std::vector<Value>& values)
{
    // Only ever grows the list, so the channels may arrive in any order and length. Four positions
    // and two uvs give four vertices, the last two with their default uv.
    mesh.vertices.resize(std::max(mesh.vertices.size(), values.size()));
    for (std::size_t i = 0; i < values.size(); ++i)
        mesh.vertices[i].*Field = values[i];
}

template <class Value, Value Vertex::*Field>
void DescribeChannel(Type<Mesh>& type, const char* name)
{
    type.Property(name, &Gather<Value, Field>, &Scatter<Value, Field>, TemplateOnly);
}

} // namespace

ENGINE_TYPE(Mesh, Asset);

void Mesh::Describe(Type<Mesh>& type)
{
    DescribeChannel<Vector3, &Vertex::position>(type, "positions");
    DescribeChannel<Vector3, &Vertex::normal>(type, "normals");
    DescribeChannel<Vector2, &Vertex::uv>(type, "uvs");
    DescribeChannel<Color32, &Vertex::color>(type, "colors");
    type.Field("triangles", &Mesh::indices, TemplateOnly)
        .Property("bounds", [](const Mesh& self) { return self.GetBounds(); })
        .Property("subMeshCount", &Mesh::SubMeshCount)
        .Property("vertexCount", [](const Mesh& self) { return static_cast<int>(self.vertices.size()); });
}

Ref<Mesh> Mesh::Create(std::span<const Vector3> positions, std::span<const Vector2> uvs,
                       std::span<const std::uint32_t> triangles)
{
    const Ref<Mesh> mesh = New<Mesh>();
    for (std::size_t i = 0; i < positions.size(); ++i)
        mesh->vertices.push_back({.position = positions[i], .uv = i < uvs.size() ? uvs[i] : Vector2{}});
    mesh->indices.assign(triangles.begin(), triangles.end());
    mesh->RecalculateNormals();
    mesh->Apply();
    return mesh;
}

void Mesh::OnLoaded()
{
    // Normals that all equal the default count as missing, so a mesh really facing -z throughout
    // is recalculated too.
    const bool hasNormals = std::ranges::any_of(vertices, [](const Vertex& v) { return v.normal != Vertex().normal; });
    if (!hasNormals)
        RecalculateNormals();
    Apply();
}

void Mesh::OnUnload()
{
    // With the vertex array gone, the next Bind makes a new one and uploads whatever the vectors
    // hold by then.
    for (Gl::GlObject* object : {&_vertexArray, &_vertexBuffer, &_skinBuffer, &_indexBuffer})
        *object = {};
    Clear();
    vertices.shrink_to_fit();
    indices.shrink_to_fit();
}

void Mesh::Clear()
{
    // Clearing keeps the vectors' capacity for the next fill. Bind poses, bone names, bounds and
    // the uploaded copy stay; the last two change only through Apply and the Bind after it.
    vertices.clear();
    indices.clear();
    subMeshes.clear();
    skin.clear();
}

void Mesh::AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d)
{
    // Taken before the insertion, so it is the index of `a`. In a mesh with 4 vertices the new
    // triangles are 4, 5, 6 and 6, 7, 4.
    const auto first = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c, d});
    indices.insert(indices.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
}

void Mesh::AddRect(Rect rect, Rect uv, Color32 color)
{
    const auto corner = [&](float x, float y) {
        return Vertex{
            {rect.x + rect.width * x, rect.y + rect.height * y, 0}, color, {uv.x + uv.width * x, uv.y + uv.height * y}};
    };
    AddQuad(corner(0, 0), corner(0, 1), corner(1, 1), corner(1, 0));
}

void Mesh::RecalculateNormals()
{
    // The loop below uses the indices unchecked, so a bad one has to throw here.
    Validate();
    for (Vertex& vertex : vertices)
        vertex.normal = {};
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        Vertex &a = vertices[indices[i]], &b = vertices[indices[i + 1]], &c = vertices[indices[i + 2]];
        // The cross product of two unit edges is as long as the sine of the angle at `a`. A
        // triangle with 90 degrees there counts fully, one with 30 degrees by half, and its area
        // does not matter.
        const Vector3 normal =
            Vector3::Cross((b.position - a.position).Normalized(), (c.position - a.position).Normalized());
        for (Vertex* corner : {&a, &b, &c})
            corner->normal += normal;
    }
    for (Vertex& vertex : vertices)
        vertex.normal = vertex.normal.Normalized();
}

void Mesh::Validate() const
{
    for (const std::uint32_t index : indices)
        if (index >= vertices.size())
            throw std::out_of_range(fmt::format("index {} is beyond the mesh's {} vertices", index, vertices.size()));
    for (const IndexRange& range : subMeshes)
        if (range.first < 0 || range.count < 0 || range.count > std::ssize(indices) - range.first)
            throw std::out_of_range("a submesh is beyond the mesh's indices");
    if (!skin.empty() && skin.size() != vertices.size())
        throw std::out_of_range("the mesh has bone weights for only some of its vertices");
}

void Mesh::Apply()
{
    Validate();
    // Starts from a real vertex, because starting from zero would stretch the box to the origin.
    Vector3 min = vertices.empty() ? Vector3{} : vertices.front().position;
    Vector3 max = min;
    for (const Vertex& vertex : vertices) {
        min = Vector3::Min(min, vertex.position);
        max = Vector3::Max(max, vertex.position);
    }
    _bounds = Bounds::FromMinMax(min, max);
    _uploadPending = true;
}

IndexRange Mesh::SubMesh(int index) const
{
    if (index < 0 || index >= SubMeshCount())
        return {};
    return subMeshes.empty() ? IndexRange{0, static_cast<int>(indices.size())} : subMeshes[index];
}

std::vector<Vector3> Mesh::Positions() const
{
    return Gather<Vector3, &Vertex::position>(*this);
}

std::vector<Vector2> Mesh::Uvs() const
{
    return Gather<Vector2, &Vertex::uv>(*this);
}

int Mesh::Bind()
{
    if (!_vertexArray) {
        // A new vertex array knows no buffers or attributes, so it needs an upload even when Apply
        // has not been called since.
        _vertexArray = Gl::GlObject(Gl::GlObject::Kind::VertexArray);
        _uploadPending = true;
    }
    glBindVertexArray(_vertexArray.Name());
    // The vertex array must already be bound, since it records the index buffer and the attribute
    // pointers that Upload sets.
    if (std::exchange(_uploadPending, false))
        Upload();
    // The count from the last upload, not the vector's present size, so indices added without
    // Apply are not drawn from a buffer that lacks them.
    return _uploadedIndices;
}

void Mesh::Upload()
{
    UploadBuffer(_indexBuffer, GL_ELEMENT_ARRAY_BUFFER, indices);
    UploadBuffer(_vertexBuffer, GL_ARRAY_BUFFER, vertices);
    PointAttributes(0, VertexAttributes, sizeof(Vertex));
    _uploadedIndices = static_cast<int>(indices.size());
    if (!skin.empty()) {
        UploadBuffer(_skinBuffer, GL_ARRAY_BUFFER, skin);
        PointAttributes(BonesLocation, SkinAttributes, sizeof(BoneWeights));
        return;
    }
    // A shader that skins then finds every vertex on bone 0.
    glDisableVertexAttribArray(BonesLocation);
    // An earlier upload with a skin leaves both arrays enabled in the vertex array. Once they are
    // off, the shader reads the constants below instead.
    glDisableVertexAttribArray(WeightsLocation);
    glVertexAttrib4f(BonesLocation, 0, 0, 0, 0);
    glVertexAttrib4f(WeightsLocation, 1, 0, 0, 0);
}

} // namespace Engine
