#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace Engine {

/// Scripts see bytes as a string.
using Bytes = std::vector<std::uint8_t>;
using ByteSpan = std::span<const std::uint8_t>;

inline ByteSpan AsBytes(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}
inline std::string_view AsText(ByteSpan bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

/// A buffer rented from the shared pool, which gets it back on destruction. Its contents start undefined.
class PooledBytes {
public:
    PooledBytes() = default;
    explicit PooledBytes(std::size_t size);
    PooledBytes(PooledBytes&& other) noexcept;
    PooledBytes& operator=(PooledBytes&& other) noexcept;
    ~PooledBytes();

    std::uint8_t* data() const { return _data; }
    /// The length of the data; the buffer behind it may be longer.
    std::size_t size() const { return _size; }
    std::uint8_t* begin() const { return _data; }
    std::uint8_t* end() const { return _data + _size; }
    /// Never lengthens.
    void Truncate(std::size_t size) { _size = size < _size ? size : _size; }

private:
    std::uint8_t* _data = nullptr;
    std::size_t _size = 0;
    std::size_t _capacity = 0;
};

} // namespace Engine
