/*
 * Builds the engine's basic shapes from two tools: a flat square, and an outline revolved about
 * the y axis. Each entry of the table at the end pairs a name with an instance of Make, which
 * creates a mesh, lets its builder fill it and applies it. AddFace can be called repeatedly on one
 * mesh, whereas Revolve numbers its vertices from 0 and so needs an empty one.
 */
#include "engine/graphics/Mesh.h"

namespace Engine {
namespace {

constexpr float Radius = 0.5f;
// One side spans 15 degrees, and one ring of a rounded shape 11.25.
constexpr int Sides = 24;
constexpr int RingsPerQuarter = 8;
constexpr float PlaneSize = 10;

/// A square of that size around `center`, seen from the side that `normal` points to.
void AddFace(Mesh& mesh, Vector3 center, Vector3 normal, Vector3 up, float size)
{
    const Vector3 right = Vector3::Cross(normal, up);
    const auto corner = [&](float u, float v) {
        return Vertex{
            .position = center + (right * (u - 0.5f) + up * (v - 0.5f)) * size, .uv = {u, v}, .normal = normal};
    };
    // Row by row, as code that lays a quad's triangles over corners of its own expects.
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    mesh.vertices.insert(mesh.vertices.end(), {corner(0, 0), corner(1, 0), corner(0, 1), corner(1, 1)});
    // Two triangles share the diagonal from corner 0 to corner 3. With `first` at 4 the indices
    // are 4, 6, 7 and 7, 5, 4.
    mesh.indices.insert(mesh.indices.end(), {first, first + 2, first + 3, first + 3, first + 1, first});
}

/// A point of an outline that is turned about the y axis: x is the distance from it.
struct Ring {
    Vector2 point;
    Vector2 normal;
};

/// The outline runs from the bottom to the top.
void Revolve(Mesh& mesh, const std::vector<Ring>& outline)
{
    for (const auto& [point, normal] : outline) {
        // v follows the height and not the length of the outline, so points at the same height
        // share it. The first and last points must differ in height.
        const float v = Math::InverseLerp(outline.front().point.y, outline.back().point.y, point.y);
        // One vertex more than there are sides: the last lies on the first but has u = 1 instead
        // of 0, so that the texture doesn't run backwards across the last side.
        for (int side = 0; side <= Sides; ++side) {
            const float u = static_cast<float>(side) / Sides;
            const Vector3 outward{std::cos(u * 2 * Math::Pi), 0, std::sin(u * 2 * Math::Pi)};
            mesh.vertices.push_back({.position = (outward * point.x).WithY(point.y),
                                     .uv = {u, v},
                                     .normal = (outward * normal.x).WithY(normal.y)});
        }
    }
    for (std::uint32_t ring = 0; ring + 1 < outline.size(); ++ring) {
        for (std::uint32_t side = 0; side < Sides; ++side) {
            // A ring holds 25 vertices. For ring 1 and side 0, low is 25 and high is 50, which
            // gives the triangles 25, 50, 51 and 51, 26, 25.
            const std::uint32_t low = ring * (Sides + 1) + side;
            const std::uint32_t high = low + Sides + 1;
            mesh.indices.insert(mesh.indices.end(), {low, high, high + 1, high + 1, low + 1, low});
        }
    }
}

/// Two half spheres, each `offset` from the middle.
void RevolveRounded(Mesh& mesh, float offset)
{
    std::vector<Ring> outline;
    // The first pass turns from -90 to 0 degrees and the second from 0 to 90, so the equator is
    // added twice. In the capsule the strip between the two copies is the straight wall; in the
    // sphere they coincide and the strip has no area.
    for (const int half : {-1, 0}) {
        for (int ring = 0; ring <= RingsPerQuarter; ++ring) {
            const float angle = (static_cast<float>(half) + static_cast<float>(ring) / RingsPerQuarter) * Math::Pi / 2;
            const Vector2 normal{std::cos(angle), std::sin(angle)};
            outline.push_back({normal * Radius + Vector2{0, half < 0 ? -offset : offset}, normal});
        }
    }
    Revolve(mesh, outline);
}

void BuildCube(Mesh& mesh)
{
    // Faces don't share vertices, since each needs its own normal at the corners. That makes 24
    // vertices for 8 corners.
    for (const Vector3 side : {Vector3::Left, Vector3::Right, Vector3::Forward, Vector3::Back})
        AddFace(mesh, side * Radius, side, Vector3::Up, 1);
    // `up` must not be parallel to the normal, or the cross product in AddFace would be zero,
    // hence Forward here.
    for (const Vector3 end : {Vector3::Up, Vector3::Down})
        AddFace(mesh, end * Radius, end, Vector3::Forward, 1);
}

void BuildCylinder(Mesh& mesh)
{
    // Each rim appears twice, with the cap's normal and with the wall's, which keeps the edge
    // sharp. The end points at radius 0 close the caps. The height is 2, from -1 to 1.
    Revolve(mesh, {{{0, -1}, {0, -1}},
                   {{Radius, -1}, {0, -1}},
                   {{Radius, -1}, {1, 0}},
                   {{Radius, 1}, {1, 0}},
                   {{Radius, 1}, {0, 1}},
                   {{0, 1}, {0, 1}}});
}

// The builder is a template argument, so each shape gets a plain function without parameters that
// the table can point to.
template <auto Build>
Ref<Asset> Make()
{
    const Ref<Mesh> mesh = New<Mesh>();
    Build(*mesh);
    mesh->Apply();
    return mesh;
}

const BuiltInAsset primitives[] = {
    {"Cube", &Make<BuildCube>},
    {"Cylinder", &Make<BuildCylinder>},
    {"Sphere", &Make<[](Mesh& mesh) { RevolveRounded(mesh, 0); }>},
    {"Capsule", &Make<[](Mesh& mesh) { RevolveRounded(mesh, Radius); }>},
    {"Quad", &Make<[](Mesh& mesh) { AddFace(mesh, {}, Vector3::Back, Vector3::Up, 1); }>},
    {"Plane", &Make<[](Mesh& mesh) { AddFace(mesh, {}, Vector3::Up, Vector3::Forward, PlaneSize); }>},
};

} // namespace
} // namespace Engine
