/*
 * Holds the meshes requested for the current frame, each with its layer, and the canvases that
 * nested camera passes share. Ending a frame only sets a flag. The lists are emptied later by
 * DropLastFrame, which runs both as a frame system and ahead of each new request.
 */
#include "engine/graphics/pipeline/FrameDraws.h"

#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/scene/Frame.h"

namespace Engine {
namespace {

Ref<CommandBuffer> draws;
std::vector<int> layers;
bool frameIsOver = false;

std::vector<CanvasDraw> canvases;
int canvasScopes = 0;

void DropLastFrame()
{
    // The exchange resets the flag, so only the first call after a frame's end clears, and later
    // requests of the new frame add up.
    if (!std::exchange(frameIsOver, false) || !draws)
        return;
    draws->Clear();
    layers.clear();
}

CommandBuffer& CurrentDraws()
{
    DropLastFrame();
    if (!draws)
        draws = New<CommandBuffer>();
    return *draws;
}

void EndFrame()
{
    frameIsOver = true;
}

const FrameSystem beginFrame(Phase::Poll, &DropLastFrame, -1);
const FrameSystem endFrame(Phase::Drawing, &EndFrame, 1);

const ResetHook forgetDraws([] {
    draws = nullptr;
    layers.clear();
});

} // namespace

void Graphics::DrawMesh(Ref<Mesh> mesh, const Matrix4& toWorld, Ref<Material> material, int layer)
{
    CurrentDraws().DrawMesh(std::move(mesh), toWorld, std::move(material));
    // Grows the layers to match the commands, so both lists keep the same length and index.
    layers.resize(draws->Commands().size(), layer);
}

void Graphics::DrawMeshInstanced(Ref<Mesh> mesh, int subMesh, Ref<Material> material, std::span<const Matrix4> matrices,
                                 const PropertyBlock* block, int layer)
{
    CurrentDraws().DrawMeshInstanced(std::move(mesh), subMesh, std::move(material), AllPasses, matrices, block);
    layers.resize(draws->Commands().size(), layer);
}

std::span<const CommandBuffer::Command> FrameDraws::Commands()
{
    return draws ? draws->Commands() : std::span<const CommandBuffer::Command>();
}

int FrameDraws::LayerOf(std::size_t command)
{
    return layers[command];
}

CanvasScope::CanvasScope()
{
    if (canvasScopes++ == 0)
        Guarded([] { CanvasSource::CollectAll(canvases); });
}

CanvasScope::~CanvasScope()
{
    // Inner scopes must not clear, since spans handed out by outer ones still point into this
    // vector.
    if (--canvasScopes == 0)
        canvases.clear();
}

std::span<const CanvasDraw> CanvasScope::Canvases() const
{
    return canvases;
}

} // namespace Engine
