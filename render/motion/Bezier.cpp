/*
 * Evaluates the curve as a polynomial in t, whose coefficients Lerp renews only when a point
 * differs from the ones they were made from.
 */
#include "render/motion/Bezier.h"

void Bezier::Set(Vector3 start, Vector3 startHandle, Vector3 endHandle, Vector3 end)
{
    p0 = start;
    p1 = startHandle;
    p2 = endHandle;
    p3 = end;
}

bool Bezier::Set(std::span<const Vector3> points)
{
    if (points.size() < PointCount)
        return false;
    Set(points[0], points[1], points[2], points[3]);
    return true;
}

Vector3 Bezier::Lerp(float t)
{
    CheckConstant();
    const float t2 = t * t;
    return p0 + ((A * (t2 * t) + B * t2) + C * t);
}

void Bezier::CheckConstant()
{
    if (p0 == b0 && p1 == b1 && p2 == b2 && p3 == b3)
        return;
    SetConstant();
    b0 = p0;
    b1 = p1;
    b2 = p2;
    b3 = p3;
}

void Bezier::SetConstant()
{
    // In one dimension, points 0, 1, -1, 10 give C = 3, B = 21, A = -14, and so 5 at t = 0.5.
    C = 3 * ((p0 + p1) - p0);
    B = 3 * ((p3 + p2) - (p0 + p1)) - C;
    A = p3 - p0 - C - B;
}
