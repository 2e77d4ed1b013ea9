#pragma once

#include "engine/Engine.h"

/// Draws an ability's sector as debug lines.
class SkillInspector {
public:
    struct Mesh {
        std::vector<Vector3> vertices;
        std::vector<int> triangles;
        std::vector<Vector2> uv;
    };

    /// Centred on the forward axis of `t`.
    static void DrawSector(Vector3 offset, float radius, float angledegree, Color c, const Engine::Transform& t);
    /// A fan from that yaw back to the forward axis.
    static Mesh CreateMesh(Vector3 offset, float radius, float angledegree, int segments);
    static void DrawMesh(const Mesh& mesh, Color color, const Engine::Transform& t);
    static void DrawTriangle(Vector3 a, Vector3 b, Vector3 c, Color color);
    static void DrawTriangle(Vector3 a, Vector3 b, Vector3 c, Color color, const Engine::Transform& t);
};
