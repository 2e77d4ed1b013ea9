#pragma once

#include "engine/core/math/Color.h"
#include "engine/core/math/Quaternion.h"

#include <span>

/// Development drawing in world space. Off by default, when every call returns at once.
namespace Engine::DebugLines {

struct Line {
    Vector3 from, to;
    Color color;
    float until; ///< Game time; every line lasts for at least the frame that it was drawn in.
};

bool Enabled();
void SetEnabled(bool enabled);
void Draw(Vector3 from, Vector3 to, Color color = Color::White, float seconds = 0);
void DrawSphere(Vector3 center, float radius, Color color = Color::White);
void DrawBox(Vector3 center, Vector3 size, Quaternion rotation = {}, Color color = Color::White);
std::span<const Line> Current();

} // namespace Engine::DebugLines
