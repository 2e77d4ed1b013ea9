/*
 * Gathers draw calls for one camera, or for the overlay canvases, and hands them to a painter in
 * sorted order. Collect starts afresh, adds renderers, frame draws and canvases, then sorts once
 * at the end. The calls stay in order of arrival, while separate entries carry the sort keys and
 * an index into them. Shadow casters go into a list of their own, which the camera's frustum does
 * not cull. The calls hold bare pointers to meshes, materials and textures, so these must outlive
 * the drawing.
 */
#include "engine/graphics/pipeline/DrawList.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/SortingGroup.h"
#include "engine/graphics/pipeline/FrameDraws.h"

namespace Engine {
namespace {

/// Ties among canvases then fall to the order in which they came.
constexpr int CanvasId = std::numeric_limits<int>::max();

bool IsTransparent(int queue)
{
    return queue > RenderQueue::LastOpaque;
}

Texture* LiveOrNull(const Ref<Texture>& texture)
{
    return texture ? texture.Get() : nullptr;
}

// Callers must have checked mesh and material, and a command that is not instanced needs at least
// one matrix. The call points at the command's property block, so the command has to stay in place
// until the call is drawn.
Gl::DrawCall CallOf(const CommandBuffer::Command& command)
{
    Gl::DrawCall call{command.mesh.Get(), command.mesh->SubMesh(command.subMesh), command.material.Get(), command.pass};
    call.block = &command.block;
    if (command.instanced)
        call.instances = command.matrices;
    else
        call.toWorld = command.matrices.front();
    return call;
}

float SortDistance(const Camera& camera, Vector3 position)
{
    const Vector3 offset = position - camera.GetTransform().Position();
    const TransparencySortMode mode = camera.transparencySortMode;
    if (mode == TransparencySortMode::CustomAxis)
        return Vector3::Dot(offset, camera.transparencySortAxis);
    // Any mode other than the two explicit ones and the custom axis follows the camera's own
    // projection. For an offset of (3, 0, 4) and a view along z, the distance is 4 along the view
    // but 5 in a straight line.
    const bool alongView = mode == TransparencySortMode::Orthographic ||
                           (mode != TransparencySortMode::Perspective && camera.orthographic);
    return alongView ? Vector3::Dot(offset, camera.GetTransform().Forward()) : offset.Magnitude();
}

} // namespace

void DrawList::Collect(const Camera& camera, std::span<const CanvasDraw> canvases)
{
    Begin(&camera);
    const Viewpoint viewpoint = Viewpoint::Of(camera);
    const Frustum frustum(camera.ProjectionMatrix() * camera.WorldToCameraMatrix());
    for (Renderer* renderer : Renderer::Running())
        if (camera.Sees(renderer->Owner().Layer()))
            AddRenderer(*renderer, viewpoint, frustum);

    const auto frameDraws = FrameDraws::Commands();
    // The index ties each command to its layer, which is stored in a separate list.
    for (std::size_t i = 0; i < frameDraws.size(); ++i)
        if (camera.Sees(FrameDraws::LayerOf(i)))
            AddFrameDraw(frameDraws[i]);

    for (const CanvasDraw& canvas : canvases)
        if (!canvas.overlay && (canvas.camera.IsNull() || canvas.camera == &camera) && camera.Sees(canvas.layer))
            AddCanvas(canvas);
    Sort();
}

void DrawList::CollectOverlays(std::span<const CanvasDraw> canvases)
{
    Begin(nullptr);
    for (const CanvasDraw& canvas : canvases)
        if (canvas.overlay)
            AddCanvas(canvas);
    Sort();
}

void DrawList::Begin(const Camera* camera)
{
    // Null while collecting overlays: PlaceOf then uses distance 0 and Add applies no replacement
    // shader.
    _camera = camera;
    _calls.clear();
    _entries.clear();
    _casters.clear();
}

void DrawList::AddRenderer(Renderer& renderer, const Viewpoint& viewpoint, const Frustum& frustum)
{
    const RendererGeometry geometry = renderer.BuildGeometry(viewpoint);
    if (!geometry.mesh || geometry.mesh->indices.empty())
        return;
    const Bounds bounds = geometry.WorldBounds();
    // Does not end the work for an unseen renderer, since its shadow may still fall into the view.
    const bool visible = frustum.Touches(bounds);

    const auto& materials = renderer.SharedMaterials();
    // Runs at least once, so a renderer without materials gets its default one. Surplus materials
    // draw the last submesh again: three materials on two submeshes use 0, 1, 1. Submeshes beyond
    // the number of materials are not drawn.
    for (int i = 0; i < std::max<int>(std::ssize(materials), 1); ++i) {
        const Ref<Material> material = materials.empty() ? renderer.DefaultMaterial() : materials[i];
        if (!material)
            continue;
        const Gl::DrawCall call{.mesh = geometry.mesh.Get(),
                                .indices = geometry.mesh->SubMesh(std::min(i, geometry.mesh->SubMeshCount() - 1)),
                                .material = material.Get(),
                                .toWorld = geometry.toWorld,
                                .bones = geometry.bones,
                                .mainTexture = LiveOrNull(geometry.texture),
                                .tint = geometry.tint};
        if (renderer.castShadows && !IsTransparent(material->GetRenderQueue()))
            _casters.push_back({call, bounds});
        if (visible)
            AddVisible(call, renderer, bounds.center);
    }
}

void DrawList::AddVisible(const Gl::DrawCall& call, const Renderer& renderer, Vector3 center)
{
    const int queue = call.material->GetRenderQueue();
    const Place own = PlaceOf(renderer.sortingOrder, queue, center, renderer.InstanceId());
    Place outer = own;
    // Transparent members of a group share the group's outer place, so nothing from outside can
    // come between them, and their own places order them within it. Opaque things ignore the
    // group.
    if (const SortingGroup* group = IsTransparent(queue) ? SortingGroup::Around(renderer.GetTransform()) : nullptr) {
        const Vector3 position = group->GetTransform().Position();
        outer = PlaceOf(group->sortingOrder, RenderQueue::Transparent, position, group->InstanceId());
    }
    Add(call, outer, own);
}

void DrawList::AddFrameDraw(const CommandBuffer::Command& command)
{
    if (!command.mesh || !command.material)
        return;
    const int queue = command.material->GetRenderQueue();
    // Frame draws are not tested against the frustum, neither here nor as casters.
    if (!IsTransparent(queue))
        _casters.push_back({CallOf(command)});
    // The first matrix stands for all instances, so an instanced command is sorted as a whole.
    // With the shared id 0, equal places fall back to the order of arrival.
    const Place place = PlaceOf(0, queue, command.matrices.front().TransformPoint(command.mesh->GetBounds().center), 0);
    Add(CallOf(command), place, place);
}

void DrawList::AddCanvas(const CanvasDraw& canvas)
{
    if (!canvas.mesh)
        return;
    // All batches of a canvas share this place. The call index, compared last, then keeps them in
    // batch order, so later batches are painted over earlier ones.
    const Place place = PlaceOf(canvas.sortingOrder, RenderQueue::Transparent, canvas.sortPosition, CanvasId);
    for (const CanvasBatch& batch : canvas.batches) {
        const Gl::DrawCall call{.mesh = canvas.mesh.Get(),
                                .indices = batch.indices,
                                .material = (batch.material ? batch.material : Material::BuiltIn("UI")).Get(),
                                .toWorld = canvas.toWorld,
                                .mainTexture = LiveOrNull(batch.texture),
                                .clip = batch.clip};
        Add(call, place, place);
    }
}

void DrawList::Add(Gl::DrawCall call, Place outer, Place inner)
{
    if (_camera && _camera->ReplacementShader()) {
        const Ref<Shader> own = call.material->GetShader();
        call.shader = _camera->ReplacementShader().Get();
        // The tag is read from the material's own shader and passed along beside the replacement.
        call.replacing = own ? own->Source().Tag(_camera->ReplacementTag()) : "";
    }
    // The size before the push is the index the call is about to get.
    _entries.push_back({IsTransparent(outer.queue), outer, inner, _calls.size()});
    _calls.push_back(call);
}

DrawList::Place DrawList::PlaceOf(int order, int queue, Vector3 position, int id) const
{
    float distance = _camera ? SortDistance(*_camera, position) : 0;
    // NaN compares as neither less nor equal, which would break the strict ordering that std::sort
    // requires.
    if (std::isnan(distance))
        distance = 0;
    // Opaque things drop the sorting order and go by queue, then near to far. Transparent ones go
    // by sorting order even before queue. Negating puts the far ones first: distances 5 and 10
    // become -5 and -10, and -10 sorts lower.
    return IsTransparent(queue) ? Place{order, queue, -distance, id} : Place{0, queue, distance, id};
}

void DrawList::Sort()
{
    // The transparent flag is compared first and false sorts before true, so the opaque entries
    // form the front part and their count marks the split. Call indices differ, so no two entries
    // are equal and an unstable sort still gives one fixed order.
    std::sort(_entries.begin(), _entries.end());
    _opaqueCount = std::ranges::count(_entries, false, &Entry::transparent);
}

void DrawList::DrawOpaque(Gl::Painter& painter) const
{
    for (const Entry& entry : std::span(_entries).first(_opaqueCount))
        painter.Draw(_calls[entry.call]);
}

void DrawList::DrawTransparent(Gl::Painter& painter) const
{
    for (const Entry& entry : std::span(_entries).subspan(_opaqueCount))
        painter.Draw(_calls[entry.call]);
}

void DrawList::DrawShadowCasters(Gl::Painter& painter, const Frustum& lit) const
{
    for (const Caster& caster : _casters)
        if (!caster.bounds || lit.Touches(*caster.bounds))
            painter.Draw(caster.call);
}

// Commands run exactly in the order recorded, without sorting, culling or layer tests.
void DrawList::Replay(Gl::Painter& painter, const std::vector<Ref<CommandBuffer>>& buffers)
{
    for (const Ref<CommandBuffer>& buffer : buffers) {
        if (!buffer)
            continue;
        for (const CommandBuffer::Command& command : buffer->Commands())
            if (command.mesh && command.material)
                painter.Draw(CallOf(command));
    }
}

} // namespace Engine
