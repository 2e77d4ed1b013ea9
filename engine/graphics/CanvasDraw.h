#pragma once

#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"

namespace Engine {

class Camera;

/// Triangles of a canvas's mesh that share a material, a texture and a clip rectangle.
struct CanvasBatch {
    IndexRange indices;
    Ref<Material> material;   ///< None: the built-in "UI" one, which multiplies the texture by the vertex colour.
    Ref<Texture> texture;     ///< When set, it takes the place of the material's "_MainTex".
    std::optional<Rect> clip; ///< In the mesh's xy plane. It clips as an upright rectangle of the screen.
};

/// One canvas with a sorting order of its own. Its batches are drawn in the order given.
struct CanvasDraw {
    /// Over all the cameras' pictures; the world is then the screen's pixels, from the bottom left.
    bool overlay = false;
    /// Unless it is an overlay: the only camera that draws it, or none for all. A camera must also see `layer`.
    Ref<Camera> camera;
    int layer = 0;
    /// Shared with renderers and sorting groups. Equal ones go from far to near by `sortPosition`, then as added.
    int sortingOrder = 0;
    Vector3 sortPosition;
    Ref<Mesh> mesh;
    Matrix4 toWorld;
    std::span<const CanvasBatch> batches; ///< They must last until the next call of the source.
};

/// Declare one at namespace scope. `collect` appends the canvases to show. It is called before a picture is drawn,
/// which may also be between frames, and never while nothing is drawn. It must not change the scene.
struct CanvasSource {
    explicit CanvasSource(void (*collect)(std::vector<CanvasDraw>& canvases));
    static void CollectAll(std::vector<CanvasDraw>& canvases);
};

} // namespace Engine
