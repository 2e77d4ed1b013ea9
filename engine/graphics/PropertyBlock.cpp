/*
 * Stores vector arrays as a short list of id and value pairs that is searched from the front.
 */
#include "engine/graphics/PropertyBlock.h"

#include <algorithm>

namespace Engine {

void PropertyBlock::SetVectorArray(PropertyId id, std::span<const Vector4> values)
{
    const auto known = std::ranges::find_if(_arrays, [id](const auto& array) { return array.first == id; });
    // An id gets a new entry only when it has none, so there is never a second one for VectorArray
    // to miss.
    auto& array = known != _arrays.end() ? *known : _arrays.emplace_back(id, std::vector<Vector4>());
    array.second.assign(values.begin(), values.end());
}

std::span<const Vector4> PropertyBlock::VectorArray(PropertyId id) const
{
    for (const auto& [arrayId, values] : _arrays)
        if (arrayId == id)
            return values;
    return {};
}

} // namespace Engine
