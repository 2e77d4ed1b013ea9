#pragma once

#include "engine/graphics/CanvasDraw.h"
#include "engine/ui/canvas/CanvasGroup.h"

namespace Engine {

class Canvas;
class Graphic;

/// The graphics of one sorting canvas, merged into one mesh in that canvas's space. Neighbours with the same material,
/// texture and clip rectangle are one batch.
class CanvasBatches {
public:
    /// Lists what is to be drawn, and merges the meshes only if the list differs from the last one.
    void Update(const Canvas& canvas);

    const Ref<Mesh>& GetMesh() const { return _mesh; }
    std::span<const CanvasBatch> Runs() const { return _runs; }
    int MergeCount() const { return _mergeCount; }

private:
    /// What an object takes over from its parent.
    struct Inherited {
        Matrix4 toCanvas;
        CanvasGroup::Effect groups;
        std::optional<Rect> clip;
    };
    /// A graphic, with all that its look depends on.
    struct Entry {
        bool operator==(const Entry& other) const;

        Ref<Graphic> graphic;
        unsigned meshVersion;
        Matrix4 toCanvas;
        Color tint;
        Ref<Material> material;
        Ref<Texture> texture;
        std::optional<Rect> clip;
    };

    void Collect(const Transform& transform, Inherited state);
    void CollectGraphic(Graphic& graphic, const Inherited& state);
    void Merge();
    void Append(const Entry& entry);

    std::vector<Entry> _entries;
    std::vector<Entry> _merged;
    std::vector<CanvasBatch> _runs;
    Ref<Mesh> _mesh = New<Mesh>();
    int _mergeCount = 0;
};

} // namespace Engine
