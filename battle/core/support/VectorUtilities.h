#pragma once

#include "engine/core/math/Vector.h"

namespace Kestrix {

/// Where segments cross. On failure the point is zero.
class VectorUtilities {
public:
    /// End points count; parallel segments never cross.
    static bool TryGetPointOfIntersection2D(Vector2 a, Vector2 b, Vector2 c, Vector2 d, Vector2& intersectPoint);
    /// The second segment's ends lie on opposite sides of the first one's line.
    static bool IsTwoSide(Vector3 fromPoint1, Vector3 toPoint1, Vector3 fromPoint2, Vector3 toPoint2);
    static bool IsIntersect(Vector3 fromPoint1, Vector3 toPoint1, Vector3 fromPoint2, Vector3 toPoint2);
    /// As seen from above.
    static bool TryGetPointOfIntersection3D(Vector3 fromPoint1, Vector3 toPoint1, Vector3 fromPoint2, Vector3 toPoint2,
                                            Vector3& resultPoint);
};

} // namespace Kestrix
