/*
 * Parses glTF from memory and reads numbers out of its accessors with checks against the buffers.
 * Parse yields the model; an Accessor built on it checks once that its last element fits the
 * buffer, so that Number has to check just the indices. An Accessor refers to the model's data and
 * must not outlive it.
 */
#include "engine/assets/Gltf.h"

#include "engine/core/Strings.h"

#include <cstring>

namespace Engine::Gltf {
namespace {

template <class Value>
double Read(const std::uint8_t* bytes, bool normalized)
{
    Value value;
    std::memcpy(&value, bytes, sizeof value);
    // An unsigned byte of 51 gives 51 / 255 = 0.2 when normalized, and 51 otherwise.
    return normalized ? static_cast<double>(value) / std::numeric_limits<Value>::max() : value;
}

/// A file must not make us read others.
tinygltf::FsCallbacks NoFiles()
{
    tinygltf::FsCallbacks files{};
    files.FileExists = [](const std::string&, void*) { return false; };
    files.ExpandFilePath = [](const std::string& path, void*) { return path; };
    files.ReadWholeFile = [](std::vector<unsigned char>*, std::string*, const std::string&, void*) { return false; };
    return files;
}

} // namespace

tinygltf::Model Parse(ByteSpan bytes)
{
    tinygltf::TinyGLTF reader;
    reader.SetFsCallbacks(NoFiles());
    // Reports success for an image without decoding it, so that images cannot make the parse fail.
    reader.SetImageLoader([](auto...) { return true; }, nullptr);

    tinygltf::Model model;
    std::string error, warning;
    const auto size = static_cast<unsigned>(bytes.size());
    const bool read = AsText(bytes).starts_with("glTF")
                          ? reader.LoadBinaryFromMemory(&model, &error, &warning, bytes.data(), size)
                          : reader.LoadASCIIFromString(&model, &error, &warning, AsText(bytes).data(), size, "");
    if (!read)
        throw std::runtime_error(fmt::format("damaged glTF file ({})", Strings::Trim(error)));
    return model;
}

Accessor::Accessor(const tinygltf::Model& model, int index) : _accessor(At(model.accessors, index, "accessor"))
{
    // An accessor without a buffer view has index -1 here, which At refuses.
    const tinygltf::BufferView& view = At(model.bufferViews, _accessor.bufferView, "buffer view");
    const Bytes& buffer = At(model.buffers, view.buffer, "buffer").data;
    _componentSize = tinygltf::GetComponentSizeInBytes(_accessor.componentType);
    _components = tinygltf::GetNumComponentsInType(_accessor.type);
    _stride = _accessor.ByteStride(view);
    // In doubles, so that no size in the file can wrap around.
    const double end = static_cast<double>(view.byteOffset) + static_cast<double>(_accessor.byteOffset) +
                       (static_cast<double>(Count()) - 1) * _stride + _componentSize * _components;
    // The last element needs its own size, not a full stride: 10 elements of 12 bytes at stride 16
    // end at 9 * 16 + 12 = 156. A count of 0 would make that sum too small, so it is refused on
    // its own.
    if (_componentSize <= 0 || _components <= 0 || _stride <= 0 || Count() == 0 ||
        end > static_cast<double>(buffer.size()))
        throw std::runtime_error(fmt::format("accessor {} does not fit its buffer", index));
    _data = buffer.data() + view.byteOffset + _accessor.byteOffset;
}

double Accessor::Number(std::size_t element, int component) const
{
    if (element >= Count() || component >= _components)
        throw std::runtime_error("an accessor is too short");
    const std::uint8_t* bytes = _data + element * _stride + component * _componentSize;
    switch (_accessor.componentType) {
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return Read<std::uint8_t>(bytes, _accessor.normalized);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return Read<std::uint16_t>(bytes, _accessor.normalized);
    // For this type and for floats the normalized flag is ignored.
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return Read<std::uint32_t>(bytes, false);
    case TINYGLTF_COMPONENT_TYPE_FLOAT: return Read<float>(bytes, false);
    default: throw std::runtime_error("an accessor has an unsupported component type");
    }
}

Vector4 Accessor::Vector(std::size_t element, int first) const
{
    // Three components read from 0 on leave the fourth at 1.
    Vector4 value{1, 1, 1, 1};
    for (int i = 0; i < 4 && first + i < _components; ++i)
        value[i] = static_cast<float>(Number(element, first + i));
    return value;
}

} // namespace Engine::Gltf
