/*
 * Builds a flat fan of triangles for each half of a sector and draws its edges as debug lines.
 * DrawSector asks CreateMesh for the two halves, DrawMesh walks the index list, and the
 * DrawTriangle overloads first move the corners by the transform and then draw three lines. The
 * mesh stays in local space until that last step, and nothing is kept between calls.
 */
#include "battle/combat/abilities/SkillInspector.h"

#include "engine/core/DebugLines.h"

namespace {
constexpr int SegmentsPerHalf = 15;
}

void SkillInspector::DrawSector(Vector3 offset, float radius, float angledegree, Color c, const Engine::Transform& t)
{
    // An angle of 90 gives fans of 45 and -45 degrees that meet on the forward axis, each in 15
    // steps of 3 degrees.
    for (const float half : {0.5f, -0.5f})
        DrawMesh(CreateMesh(offset, radius, angledegree * half, SegmentsPerHalf), c, t);
}

SkillInspector::Mesh SkillInspector::CreateMesh(Vector3 offset, float radius, float angledegree, int segments)
{
    Mesh mesh;
    const float angle = angledegree * Engine::Math::DegreesToRadians;
    float yaw = angle;
    // Runs segments + 1 times, since n slices need n + 1 rim points. Rim points land on even
    // indices and copies of the centre on odd ones, which the index list below relies on.
    for (int i = 0; i <= segments; ++i) {
        mesh.vertices.push_back(Vector3{std::sin(yaw) * radius, 0, std::cos(yaw) * radius} + offset);
        mesh.vertices.push_back(offset);
        yaw -= angle / static_cast<float>(segments);
    }
    // For k = 0 the second triangle (2, 3, 0) is the slice, while the first (0, 3, 1) has the
    // centre twice and so draws as a spoke.
    for (int k = 0; k < 2 * segments; k += 2)
        mesh.triangles.insert(mesh.triangles.end(), {k, k + 3, k + 1, k + 2, k + 3, k});
    for (const Vector3& vertex : mesh.vertices)
        mesh.uv.push_back({vertex.x / radius * 0.5f + 0.5f, vertex.z / radius * 0.5f + 0.5f});
    return mesh;
}

void SkillInspector::DrawMesh(const Mesh& mesh, Color color, const Engine::Transform& t)
{
    const auto corner = [&](std::size_t index) { return mesh.vertices.at(mesh.triangles[index]); };
    // Written as i + 2 < size because the size is unsigned: an empty mesh draws nothing, and an
    // incomplete last triple is skipped.
    for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3)
        DrawTriangle(corner(i), corner(i + 1), corner(i + 2), color, t);
}

void SkillInspector::DrawTriangle(Vector3 a, Vector3 b, Vector3 c, Color color)
{
    Engine::DebugLines::Draw(a, b, color);
    Engine::DebugLines::Draw(b, c, color);
    Engine::DebugLines::Draw(c, a, color);
}

void SkillInspector::DrawTriangle(Vector3 a, Vector3 b, Vector3 c, Color color, const Engine::Transform& t)
{
    DrawTriangle(t.TransformPoint(a), t.TransformPoint(b), t.TransformPoint(c), color);
}
