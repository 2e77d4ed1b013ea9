/*
 * Flattens the hierarchy below a canvas into one mesh and a list of runs. Update walks the tree
 * depth first, handing transform, group effect and clip rectangle down to the children, and lists
 * an entry for each graphic that can show. The mesh is rebuilt only when that list differs from
 * the one merged last, so whatever changes the look of a graphic must be part of Entry.
 */
#include "engine/ui/canvas/CanvasBatches.h"

#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/RectMask.h"
#include "engine/ui/graphics/Graphic.h"

#include <cstring>

namespace Engine {

namespace {

// The result is axis-aligned, so a turned mask clips to more than its own area: 100 by 100 turned
// by 45 degrees gives about 141 by 141.
Rect BoundsOf(const RectTransform& rect, const Matrix4& toCanvas)
{
    Bounds bounds{toCanvas.TransformPoint(Vector3::From(rect.GetRect().Min()))};
    for (const Vector3& corner : rect.LocalCorners())
        bounds.Encapsulate(toCanvas.TransformPoint(corner));
    return Rect::FromMinMax(bounds.Min().XY(), bounds.Max().XY());
}

/// Its size is negative where they do not meet.
Rect Intersection(const Rect& a, const Rect& b)
{
    return Rect::FromMinMax({std::max(a.x, b.x), std::max(a.y, b.y)},
                            {std::min(a.Max().x, b.Max().x), std::min(a.Max().y, b.Max().y)});
}

bool ShowsIn(const Rect& clip, std::span<const Vertex> vertices)
{
    Vector3 min = vertices.front().position;
    Vector3 max = min;
    for (const Vertex& vertex : vertices) {
        min = Vector3::Min(min, vertex.position);
        max = Vector3::Max(max, vertex.position);
    }
    const Rect shown = Intersection(clip, Rect::FromMinMax(min.XY(), max.XY()));
    return shown.width > 0 && shown.height > 0;
}

bool IsDrawnWithParent(const Transform& transform)
{
    if (!transform.Owner().ActiveSelf())
        return false;
    const Ref<Canvas> canvas = transform.GetComponent<Canvas>();
    return !canvas || (canvas->Enabled() && !canvas->OverrideSorting());
}

} // namespace

bool CanvasBatches::Entry::operator==(const Entry& other) const
{
    // The version stands in for the mesh's content. Comparing the matrix by its bytes takes 0 and
    // -0 for different, which costs only a needless merge.
    return graphic == other.graphic && meshVersion == other.meshVersion && tint == other.tint &&
           material == other.material && texture == other.texture && clip == other.clip &&
           // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison): any change counts
           std::memcmp(&toCanvas, &other.toCanvas, sizeof toCanvas) == 0;
}

void CanvasBatches::Update(const Canvas& canvas)
{
    const Ref<Transform> parent = canvas.GetTransform().Parent();
    // Starts from the effect above the canvas, as Collect adds the canvas's own group. Counting
    // that group twice would turn an alpha of 0.5 into 0.25.
    Collect(canvas.GetTransform(), {.groups = parent ? CanvasGroup::EffectOn(*parent) : CanvasGroup::Effect()});
    if (_entries != _merged) {
        _merged = _entries;
        Merge();
    }
    _entries.clear();
}

void CanvasBatches::Collect(const Transform& transform, Inherited state)
{
    const SceneObject& object = transform.Owner();
    state.groups = state.groups.Through(object);
    // Graphics are taken before the mask below is applied, so a mask does not clip the graphic on
    // its own object, and before the children, which draw over it.
    ForEachActive<Graphic>(object, [&](Graphic& graphic) { CollectGraphic(graphic, state); });

    if (const Ref<RectTransform> rect = FirstActive<RectMask>(object) ? RectTransform::Of(object) : nullptr) {
        const Rect bounds = BoundsOf(*rect, state.toCanvas);
        state.clip = state.clip ? Intersection(*state.clip, bounds) : bounds;
    }
    for (const Transform* child = transform.FirstChild(); child; child = child->NextSibling()) {
        if (!IsDrawnWithParent(*child))
            continue;
        const Matrix4 local = Matrix4::TRS(child->LocalPosition(), child->LocalRotation(), child->LocalScale());
        Collect(*child, {state.toCanvas * local, state.groups, state.clip});
    }
}

void CanvasBatches::CollectGraphic(Graphic& graphic, const Inherited& state)
{
    const Color tint = graphic.Tint().WithAlpha(graphic.Tint().a * state.groups.alpha);
    if (tint.a <= 0 || graphic.GetMesh().IndexCount() == 0)
        return;
    const Ref<Texture> texture = graphic.MainTexture();
    _entries.push_back({graphic, graphic.MeshVersion(), state.toCanvas, tint, graphic.GetMaterial(),
                        texture ? texture : nullptr, graphic.IsMaskable() ? state.clip : std::nullopt});
}

void CanvasBatches::Merge()
{
    ++_mergeCount;
    _mesh->Clear();
    _runs.clear();
    for (const Entry& entry : _merged)
        Append(entry);
    _mesh->Apply();
}

void CanvasBatches::Append(const Entry& entry)
{
    const MeshBuilder& source = entry.graphic->GetMesh();
    std::vector<Vertex>& vertices = _mesh->vertices;
    const auto firstVertex = static_cast<std::uint32_t>(vertices.size());
    const bool isTinted = entry.tint != Color::White;
    for (const UIVertex& v : source.Vertices()) {
        const Color32 color = isTinted ? Color32::From(v.color.ToColor() * entry.tint) : v.color;
        vertices.push_back(
            {entry.toCanvas.TransformPoint(v.position), color, v.uv0, v.normal, v.tangent, v.uv1, v.uv2, v.uv3});
    }
    // Tested only after the transform because the clip rectangle is in canvas space. Taking the
    // vertices back before a run is opened leaves no trace of the graphic.
    if (entry.clip && !ShowsIn(*entry.clip, std::span(vertices).subspan(firstVertex))) {
        vertices.resize(firstVertex);
        return;
    }

    // Only the last run may grow, since joining an earlier one would change the drawing order:
    // materials A, B, A give three runs.
    const bool continues = !_runs.empty() && _runs.back().material == entry.material &&
                           _runs.back().texture == entry.texture && _runs.back().clip == entry.clip;
    if (!continues)
        _runs.push_back({{static_cast<int>(_mesh->indices.size()), 0}, entry.material, entry.texture, entry.clip});
    _runs.back().indices.count += source.IndexCount();
    // Source indices count from the graphic's own first vertex: behind a quad of four vertices, 0
    // becomes 4.
    for (const int index : source.Indices())
        _mesh->indices.push_back(firstVertex + index);
}

} // namespace Engine
