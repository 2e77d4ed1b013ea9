#pragma once

#include "engine/core/math/Color.h"

/// Development drawing on the horizontal plane, shown while debug lines are on.
namespace ActUtil::CustomGizmo {

// The labels of an AI unit's states.
inline constexpr std::string_view Text_PF = "PF", Text_PS = "PS", Text_NF = "NF", Text_WANDER = "WANDER",
                                  Text_EVD = "EVD", Text_TWD = "TWD", Text_ATK = "ATK", Text_P = "P", Text_I = "I",
                                  Text_TT = "T2T", Text_NT = "N2T", Text_AB = "AB", Text_MV = "MV";

/// Debug lines have no lettering, so this draws nothing.
inline void DrawText(std::string_view, Vector3) {}
void DrawCircle(Vector3 center, float radius, Color color = Color::White);
/// `halfAngle` is in degrees, to either side of `fwd`.
void DrawFan(Vector3 center, Vector3 fwd, float radius, float halfAngle, Color color = Color::White);

} // namespace ActUtil::CustomGizmo
