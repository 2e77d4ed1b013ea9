#pragma once

/// How a glyph lies in a text's mesh.
namespace GlyphQuad {

enum Corner { TopLeft, TopRight, BottomRight, BottomLeft };

inline constexpr int VertexCount = 4;
/// Its entries in the triangle stream: TL, TR, BR, BR, BL, TL.
inline constexpr int StreamLength = 6;

} // namespace GlyphQuad
