/*
 * Finds where two segments cross, in the plane or in space. The 2D method intersects the endless
 * lines and then checks that the point lies on both segments. The 3D one asks IsIntersect first,
 * which applies IsTwoSide both ways round, and computes a point only after that.
 */
#include "battle/core/support/VectorUtilities.h"

namespace Kestrix {

namespace {

bool IsBetween(Vector2 point, Vector2 from, Vector2 to)
{
    // Each product is zero or negative when the coordinate lies between the ends or on one. This
    // box test is enough only because the point is already known to be on the line.
    return (point.x - from.x) * (point.x - to.x) <= 0 && (point.y - from.y) * (point.y - to.y) <= 0;
}

} // namespace

bool VectorUtilities::TryGetPointOfIntersection2D(Vector2 a, Vector2 b, Vector2 c, Vector2 d, Vector2& intersectPoint)
{
    intersectPoint = {};

    // In single precision a crossing often lands one step beside an edge that runs along an axis, and is missed.
    const double ax = a.x, ay = a.y, cx = c.x, cy = c.y;
    const double abX = b.x - ax, abY = b.y - ay, cdX = d.x - cx, cdY = d.y - cy;
    const double denominator = abY * cdX - abX * cdY;
    // The denominator is zero for parallel lines and for a segment of no length, and the divisions
    // below need it to be nonzero.
    if (std::abs(denominator) <= std::numeric_limits<float>::denorm_min())
        return false;

    // For (0,0)-(2,2) and (0,2)-(2,0) the denominator is 8, and x and y both come to 8 / 8 = 1.
    const double x = ((cy - ay) * abX * cdX + ax * abY * cdX - cx * abX * cdY) / denominator;
    const double y = -((cx - ax) * abY * cdY + ay * abX * cdY - cy * abY * cdX) / denominator;
    const Vector2 crossing{static_cast<float>(x), static_cast<float>(y)};
    if (!IsBetween(crossing, a, b) || !IsBetween(crossing, c, d))
        return false;
    intersectPoint = crossing;
    return true;
}

bool VectorUtilities::IsTwoSide(Vector3 fromPoint1, Vector3 toPoint1, Vector3 fromPoint2, Vector3 toPoint2)
{
    const auto sideOf = [&](Vector3 point) {
        // For points in one plane with the line, the unit normals of opposite sides point opposite
        // ways and their dot product is -1.
        return Vector3::Cross(toPoint1 - fromPoint1, point - fromPoint1).Normalized();
    };
    return Vector3::Dot(sideOf(fromPoint2), sideOf(toPoint2)) < 0;
}

bool VectorUtilities::IsIntersect(Vector3 fromPoint1, Vector3 toPoint1, Vector3 fromPoint2, Vector3 toPoint2)
{
    // One test alone would accept a segment that passes the other's line beyond its ends.
    return IsTwoSide(fromPoint1, toPoint1, fromPoint2, toPoint2) &&
           IsTwoSide(fromPoint2, toPoint2, fromPoint1, toPoint1);
}

bool VectorUtilities::TryGetPointOfIntersection3D(Vector3 fromPoint1, Vector3 toPoint1, Vector3 fromPoint2,
                                                  Vector3 toPoint2, Vector3& resultPoint)
{
    resultPoint = {};
    if (!IsIntersect(fromPoint1, toPoint1, fromPoint2, toPoint2))
        return false;
    const Vector3 first = toPoint1 - fromPoint1;
    const Vector3 second = toPoint2 - fromPoint2;
    const Vector3 normal = Vector3{first.z, 0, -first.x}.Normalized();
    // The quotient is the fraction of the second segment at which it meets the first one's
    // vertical plane, so the height comes from the second. With (0,0,0)-(2,0,0) and
    // (1,0,-1)-(1,0,3) it is -1 / -4, which gives (1,0,0).
    resultPoint = fromPoint2 + second * (Vector3::Dot(toPoint1 - fromPoint2, normal) / Vector3::Dot(second, normal));
    return true;
}

} // namespace Kestrix
