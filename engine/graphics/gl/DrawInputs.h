#pragma once

#include "engine/graphics/gl/Painter.h"
#include "engine/graphics/gl/ShaderPrograms.h"

/// Hands the program in use what it reads.
namespace Engine::Gl::DrawInputs {

inline constexpr int MaxInstancesPerDraw = 256;

void SetView(const ViewUniforms& uniforms);
/// Each from the property block, the material, the declared default or the globals: the first that has it.
void SetProperties(const Program& program, const ShaderSource& source, const DrawCall& call, const View& view);
void SetObject(const Program& program, const ShaderSource& source, const DrawCall& call);
void SetInstances(const ShaderSource& source, const DrawCall& call, std::size_t first, std::size_t count);

} // namespace Engine::Gl::DrawInputs
