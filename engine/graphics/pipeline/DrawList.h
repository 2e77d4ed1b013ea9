#pragma once

#include "engine/graphics/CanvasDraw.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/gl/Painter.h"
#include "engine/graphics/pipeline/Frustum.h"

namespace Engine {

/// What one camera draws, culled and in order. Nothing may change the scene between collecting and drawing. Collecting
/// again reuses the storage.
class DrawList {
public:
    void Collect(const Camera& camera, std::span<const CanvasDraw> canvases);
    void CollectOverlays(std::span<const CanvasDraw> canvases);

    bool HasOpaque() const { return _opaqueCount > 0; }
    void DrawOpaque(Gl::Painter& painter) const;
    void DrawTransparent(Gl::Painter& painter) const;
    /// Those outside the camera's view too.
    void DrawShadowCasters(Gl::Painter& painter, const Frustum& lit) const;

    static void Replay(Gl::Painter& painter, const std::vector<Ref<CommandBuffer>>& buffers);

private:
    /// Where a thing stands in the order; lower is earlier.
    struct Place {
        int order = 0;
        int queue = 0;
        float distance = 0; ///< Negated for transparent things, which go from far to near.
        int id = 0;

        auto operator<=>(const Place&) const = default;
    };
    struct Entry {
        bool transparent;
        Place outer; ///< That of its sorting group, when it has one.
        Place inner;
        std::size_t call;

        auto operator<=>(const Entry&) const = default;
    };
    struct Caster {
        Gl::DrawCall call;
        std::optional<Bounds> bounds; ///< None: never culled.
    };

    void Begin(const Camera* camera);
    void AddRenderer(Renderer& renderer, const Viewpoint& viewpoint, const Frustum& frustum);
    void AddVisible(const Gl::DrawCall& call, const Renderer& renderer, Vector3 center);
    void AddFrameDraw(const CommandBuffer::Command& command);
    void AddCanvas(const CanvasDraw& canvas);
    void Add(Gl::DrawCall call, Place outer, Place inner);
    Place PlaceOf(int order, int queue, Vector3 position, int id) const;
    void Sort();

    const Camera* _camera = nullptr;
    std::vector<Gl::DrawCall> _calls;
    std::vector<Entry> _entries;
    std::vector<Caster> _casters;
    std::size_t _opaqueCount = 0;
};

} // namespace Engine
