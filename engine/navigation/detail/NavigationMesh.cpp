/*
 * Bakes collision shapes into a Detour mesh of a single tile, using Recast. The constructor
 * derives the grid and the agent's size in cells, then Bake rasterizes the shapes, finds the open
 * regions, builds polygons and packs them. Each stage reads what the one before left in the
 * members, so their order is fixed, and the first failure ends the bake with null. Triangle meshes
 * enter the grid as surfaces, while other shapes are probed column by column and filled.
 */
#include "engine/navigation/detail/NavigationMesh.h"

#include "engine/navigation/NavigationSurface.h"
#include "engine/physics/detail/TriangleMesh.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

namespace Engine {
namespace {

using PhysicsDetail::Shape;

constexpr float FinestCell = 0.05f;
constexpr int MostCellsAcross = 1024;
/// The grid sits this far above round heights, so that a floor at such a height is not rounded up a whole cell.
constexpr float GridLift = 0.002f;
// Separate patches with fewer cells are dropped. At a cell size of 0.25, 16 cells cover 1 square
// unit.
constexpr int LeastIslandCells = 16;
constexpr int MergedRegionCells = 400;
constexpr float EdgeErrorCells = 1.3f;
// In world units, unlike its neighbours here, and converted to cells where the contours are built:
// 12 at a cell size of 0.25 is 48 cells.
constexpr float LongestEdge = 12;
constexpr float DetailSpacingCells = 6;

template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

/// Turns the shapes into columns of cells, and the open tops of the columns into polygons.
class Baker {
public:
    // Needs at least one shape, which BakeNavigationMesh ensures.
    Baker(std::span<const Shape> shapes, const NavigationSurface& settings) : _shapes(shapes)
    {
        Bounds bounds = shapes.front().bounds;
        for (const Shape& shape : shapes) {
            bounds.Encapsulate(shape.bounds.Min());
            bounds.Encapsulate(shape.bounds.Max());
        }
        const Vector3 size = bounds.Size();
        // The largest of the three wins, which limits the grid's size: shapes 512 across get cells
        // of at least 0.5, even if the settings ask for 0.2.
        _cell = std::max(
            {FinestCell, PhysicsDetail::Bounded(settings.cellSize), std::max(size.x, size.z) / MostCellsAcross});
        // Recast stores span heights in a limited number of steps. The factor of 2 keeps the
        // shapes within about half of them.
        _cellHeight = std::max(FinestCell, size.y * 2 / RC_SPAN_MAX_HEIGHT);
        // Starts on a multiple of the cell height, two cells below the lowest point: a minimum of
        // 0 with cells of 0.05 gives -0.1, and -0.098 with the lift.
        _min = bounds.Min().WithY((std::floor(bounds.Min().y / _cellHeight) - 2) * _cellHeight + GridLift);
        _max = bounds.Max() + Vector3::Up * _cellHeight;
        // Radius and headroom round up and the climb rounds down, so the mesh does not promise
        // more than the agent can do. A radius of 0.5 with cells of 0.2 takes 3 cells, and a step
        // of 0.32 with cells of 0.05 takes 6.
        _radius = Math::Clamp(Math::CeilToInt(settings.agentRadius / _cell), 0, 100);
        _headroom = Math::Clamp(Math::CeilToInt(settings.agentHeight / _cellHeight), 3, 255);
        _climb = Math::Clamp(Math::FloorToInt(settings.stepHeight / _cellHeight), 0, 255);
        // Comparing cosines spares an angle per triangle: a limit of 45 degrees needs a normal
        // with a y of at least 0.707.
        _leastNormalY = std::cos(settings.maxSlope * Math::DegreesToRadians);
    }

    NavigationMesh Bake()
    {
        const bool built = Rasterize() && FindRegions() && BuildPolygons();
        return built && _polygons->npolys > 0 ? CreateMesh() : nullptr;
    }

private:
    bool Rasterize()
    {
        int width = 0, depth = 0;
        rcCalcGridSize(&_min.x, &_max.x, _cell, &width, &depth);
        if (width < 1 || depth < 1 ||
            !rcCreateHeightfield(&_context, *_field, width, depth, &_min.x, &_max.x, _cell, _cellHeight))
            return false;
        for (const Shape& shape : _shapes) {
            if (shape.triangles)
                AddTriangles(shape);
            else
                AddSolid(shape);
        }
        // This filter can make a low obstacle walkable again, so it runs before the ledge filter,
        // whose verdict must stand.
        rcFilterLowHangingWalkableObstacles(&_context, _climb, *_field);
        rcFilterLedgeSpans(&_context, _headroom, _climb, *_field);
        rcFilterWalkableLowHeightSpans(&_context, _headroom, *_field);
        return true;
    }

    unsigned char AreaOf(Vector3 normal) const
    {
        // The absolute value makes the winding of a triangle irrelevant.
        return std::abs(normal.y) >= _leastNormalY ? RC_WALKABLE_AREA : RC_NULL_AREA;
    }

    void AddTriangles(const Shape& mesh)
    {
        const std::vector<Vector3>& corners = mesh.triangles->Corners();
        for (std::size_t i = 0; i < corners.size(); i += 3) {
            const Vector3 a = mesh.ToWorld(corners[i]), b = mesh.ToWorld(corners[i + 1]),
                          c = mesh.ToWorld(corners[i + 2]);
            const unsigned char area = AreaOf(Vector3::Cross(b - a, c - a).Normalized());
            rcRasterizeTriangle(&_context, &a.x, &b.x, &c.x, area, *_field, _climb);
        }
    }

    /// Filled, where its triangles would leave walkable floor inside it.
    void AddSolid(const Shape& shape)
    {
        // The bounds only give the candidate cells. AddColumn leaves out those that the shape
        // itself does not fill, such as the corners around a sphere.
        const Vector3 first = (shape.bounds.Min() - _min) / _cell, last = (shape.bounds.Max() - _min) / _cell;
        const int lastX = std::min(Math::FloorToInt(last.x), _field->width - 1);
        const int lastZ = std::min(Math::FloorToInt(last.z), _field->height - 1);
        for (int z = std::max(0, Math::FloorToInt(first.z)); z <= lastZ; ++z) {
            for (int x = std::max(0, Math::FloorToInt(first.x)); x <= lastX; ++x)
                AddColumn(shape, x, z);
        }
    }

    /// The probes are as wide as a cell, so that no wall is too thin for them.
    void AddColumn(const Shape& shape, int x, int z)
    {
        const Vector3 middle = (_min + Vector3{x + 0.5f, 0, z + 0.5f} * _cell).WithY(shape.bounds.center.y);
        // One cell more than the half height, so that a probe of half a cell's radius starts clear
        // of the shape.
        const float reach = shape.bounds.extents.y + _cell;
        const auto probe = [&](Vector3 direction) {
            return PhysicsDetail::Cast({{middle - direction * reach, direction}, _cell / 2, reach * 2}, shape);
        };
        const auto top = probe(Vector3::Down);
        const auto bottom = top ? probe(Vector3::Up) : std::nullopt;
        if (!bottom)
            return;
        // With the grid's bottom at -0.098 and cells of 0.05, a top at 1 is 21.96 cells up and
        // becomes 22, which lies at 1.002. Without the lift it would sit right on a cell border,
        // where a rounding error could make it 23.
        const int high = Math::Clamp(Math::CeilToInt((top->point.y - _min.y) / _cellHeight), 1, RC_SPAN_MAX_HEIGHT);
        // Stays below `high`, so that even a flat shape gives a span one cell thick.
        const int low = Math::Clamp(Math::FloorToInt((bottom->point.y - _min.y) / _cellHeight), 0, high - 1);
        rcAddSpan(&_context, *_field, x, z, low, high, AreaOf(top->normal), _climb);
    }

    bool FindRegions()
    {
        // Erosion by the radius keeps the mesh that far from walls, so an agent can be treated as
        // a point on it. It must precede the distance field, from which the regions grow.
        return rcBuildCompactHeightfield(&_context, _headroom, _climb, *_field, *_open) && _open->spanCount > 0 &&
               rcErodeWalkableArea(&_context, _radius, *_open) && rcBuildDistanceField(&_context, *_open) &&
               rcBuildRegions(&_context, *_open, 0, LeastIslandCells, MergedRegionCells);
    }

    bool BuildPolygons()
    {
        const Owned<rcContourSet> contours(rcAllocContourSet(), rcFreeContourSet);
        return rcBuildContours(&_context, *_open, EdgeErrorCells, Math::ToInt(LongestEdge / _cell), *contours) &&
               contours->nconts > 0 && rcBuildPolyMesh(&_context, *contours, DT_VERTS_PER_POLYGON, *_polygons) &&
               rcBuildPolyMeshDetail(&_context, *_polygons, *_open, _cell * DetailSpacingCells, _cellHeight, *_detail);
    }

    NavigationMesh CreateMesh()
    {
        // Detour's filter passes only polygons that share a flag with it, and Recast leaves the
        // flags at 0.
        std::fill_n(_polygons->flags, _polygons->npolys, 1);
        // Recast puts the detail a cell above the ground.
        for (int i = 0; i < _detail->nverts; ++i)
            _detail->verts[i * 3 + 1] -= _cellHeight + GridLift;

        dtNavMeshCreateParams params{};
        params.verts = _polygons->verts;
        params.vertCount = _polygons->nverts;
        params.polys = _polygons->polys;
        params.polyAreas = _polygons->areas;
        params.polyFlags = _polygons->flags;
        params.polyCount = _polygons->npolys;
        params.nvp = _polygons->nvp;
        params.detailMeshes = _detail->meshes;
        params.detailVerts = _detail->verts;
        params.detailVertsCount = _detail->nverts;
        params.detailTris = _detail->tris;
        params.detailTriCount = _detail->ntris;
        params.walkableHeight = _headroom * _cellHeight;
        params.walkableRadius = _radius * _cell;
        params.walkableClimb = _climb * _cellHeight;
        rcVcopy(params.bmin, _polygons->bmin);
        rcVcopy(params.bmax, _polygons->bmax);
        // Polygon vertices are stored relative to this corner, so lowering it takes the lift out
        // of them. The detail vertices are absolute and were corrected above.
        params.bmin[1] -= GridLift;
        params.cs = _cell;
        params.ch = _cellHeight;
        params.buildBvTree = true;

        unsigned char* data = nullptr;
        int size = 0;
        const NavigationMesh mesh(dtAllocNavMesh(), dtFreeNavMesh);
        // On success the mesh owns the data and frees it. Otherwise it still belongs to this
        // function.
        if (dtCreateNavMeshData(&params, &data, &size) && dtStatusSucceed(mesh->init(data, size, DT_TILE_FREE_DATA)))
            return mesh;
        dtFree(data);
        return nullptr;
    }

    // Borrowed, so the shapes must outlive the baker.
    std::span<const Shape> _shapes;
    Vector3 _min, _max;
    float _cell, _cellHeight, _leastNormalY;
    int _radius, _headroom, _climb; ///< In cells.
    // False turns off Recast's logging and timers.
    rcContext _context{false};
    Owned<rcHeightfield> _field{rcAllocHeightfield(), rcFreeHeightField};
    Owned<rcCompactHeightfield> _open{rcAllocCompactHeightfield(), rcFreeCompactHeightfield};
    Owned<rcPolyMesh> _polygons{rcAllocPolyMesh(), rcFreePolyMesh};
    Owned<rcPolyMeshDetail> _detail{rcAllocPolyMeshDetail(), rcFreePolyMeshDetail};
};

} // namespace

NavigationMesh BakeNavigationMesh(std::span<const Shape> shapes, const NavigationSurface& settings)
{
    return shapes.empty() ? nullptr : Baker(shapes, settings).Bake();
}

} // namespace Engine
