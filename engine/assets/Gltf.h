#pragma once

#include "engine/core/Bytes.h"
#include "engine/core/math/Vector.h"

#include <fmt/format.h>
#include <tiny_gltf.h>

/// Checked reading of glTF files, for the loaders of meshes and clips only. Everything throws on a bad file.
namespace Engine::Gltf {

/// Text or binary. Buffers must be inside the file, and images are ignored.
tinygltf::Model Parse(ByteSpan bytes);

template <class Element>
const Element& At(const std::vector<Element>& elements, int index, const char* what)
{
    if (index < 0 || index >= std::ssize(elements))
        throw std::runtime_error(fmt::format("there is no {} {}", what, index));
    return elements[index];
}

/// The numbers of one accessor.
class Accessor {
public:
    Accessor(const tinygltf::Model& model, int index);

    std::size_t Count() const { return _accessor.count; }
    double Number(std::size_t element, int component = 0) const;
    /// Four components from `first` on; those that it lacks are 1.
    Vector4 Vector(std::size_t element, int first = 0) const;

private:
    const tinygltf::Accessor& _accessor;
    const std::uint8_t* _data = nullptr;
    int _componentSize = 0, _components = 0, _stride = 0;
};

} // namespace Engine::Gltf
