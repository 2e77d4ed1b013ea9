#pragma once

#include "engine/core/math/Quaternion.h"

namespace Engine {

/// Column-major, as the GPU takes it; multiplies column vectors. Starts as the identity.
struct Matrix4 {
    Vector4 columns[4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix4 TRS(Vector3 translation, Quaternion rotation, Vector3 scale);
    static Matrix4 Translate(Vector3 offset) { return TRS(offset, {}, Vector3::One); }
    static Matrix4 Rotate(Quaternion rotation) { return TRS({}, rotation, Vector3::One); }
    static Matrix4 Scale(Vector3 scale) { return TRS({}, {}, scale); }

    float& At(int row, int column) { return columns[column][row]; }
    float At(int row, int column) const { return columns[column][row]; }
    Vector4 operator*(Vector4 v) const
    {
        return columns[0] * v.x + columns[1] * v.y + columns[2] * v.z + columns[3] * v.w;
    }
    Matrix4 operator*(const Matrix4& b) const
    {
        return {{*this * b.columns[0], *this * b.columns[1], *this * b.columns[2], *this * b.columns[3]}};
    }
    /// For an affine matrix.
    Vector3 TransformPoint(Vector3 point) const { return (*this * Vector4::From(point, 1)).XYZ(); }
    Vector3 TransformVector(Vector3 vector) const { return (*this * Vector4::From(vector, 0)).XYZ(); }
    /// Divides by w, unguarded.
    Vector3 ProjectPoint(Vector3 point) const
    {
        const Vector4 clip = *this * Vector4::From(point, 1);
        return clip.XYZ() / clip.w;
    }
    /// All zero when there is none.
    Matrix4 Inverse() const;
};

} // namespace Engine
