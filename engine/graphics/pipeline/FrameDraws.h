#pragma once

#include "engine/graphics/CanvasDraw.h"
#include "engine/graphics/CommandBuffer.h"

namespace Engine {

/// The draws that Graphics::DrawMesh and DrawMeshInstanced asked for. They stay after their frame, for a picture that
/// is asked for late, until the next frame begins or gets its first.
namespace FrameDraws {

std::span<const CommandBuffer::Command> Commands();
int LayerOf(std::size_t command);

} // namespace FrameDraws

/// Holds the canvases while a picture is drawn. Scopes nest, and only the outermost collects them.
class CanvasScope {
public:
    CanvasScope();
    CanvasScope(const CanvasScope&) = delete;
    ~CanvasScope();

    std::span<const CanvasDraw> Canvases() const;
};

} // namespace Engine
