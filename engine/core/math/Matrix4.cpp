/*
 * Builds transforms from their parts, and inverts matrices through glm.
 */
#include "engine/core/math/Matrix4.h"

#include <bit>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

namespace Engine {

Matrix4 Matrix4::TRS(Vector3 translation, Quaternion rotation, Vector3 scale)
{
    const auto [x, y, z, w] = rotation;
    // The columns are the turned axes, each stretched by its scale, so scale acts before rotation
    // and translation last. The rotation must have unit length.
    return {{Vector4{1 - 2 * (y * y + z * z), 2 * (x * y + w * z), 2 * (x * z - w * y), 0} * scale.x,
             Vector4{2 * (x * y - w * z), 1 - 2 * (x * x + z * z), 2 * (y * z + w * x), 0} * scale.y,
             Vector4{2 * (x * z + w * y), 2 * (y * z - w * x), 1 - 2 * (x * x + y * y), 0} * scale.z,
             Vector4::From(translation, 1)}};
}

Matrix4 Matrix4::Inverse() const
{
    const auto matrix = std::bit_cast<glm::mat4>(*this);
    // Also rejects a tiny or non-finite determinant: a uniform scale of 1e-13 gives about 1e-39,
    // below the normal floats.
    return std::bit_cast<Matrix4>(std::isnormal(glm::determinant(matrix)) ? glm::inverse(matrix) : glm::mat4(0));
}

} // namespace Engine
