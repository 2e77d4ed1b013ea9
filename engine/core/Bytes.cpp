/*
 * Recycles byte buffers through shelves, one for each power-of-two capacity, so that a later
 * request can take a used buffer instead of allocating. The constructor takes from a shelf and the
 * destructor gives back to it, both under one lock and both finding the shelf from the capacity
 * alone.
 */
#include "engine/core/Bytes.h"

#include <algorithm>
#include <bit>
#include <mutex>
#include <utility>

namespace Engine {
namespace {

constexpr std::size_t SmallestBuffer = 256;
constexpr std::size_t LargestPooledBuffer = 1 << 20;
constexpr std::size_t BuffersPerSize = 4;

struct Pool {
    std::vector<std::uint8_t*>& Shelf(std::size_t capacity) { return shelves[std::countr_zero(capacity)]; }

    std::mutex lock;
    std::vector<std::uint8_t*> shelves[std::bit_width(LargestPooledBuffer)];
};

// The pool is never destroyed, so a buffer held by a static object can still be given back while
// the program exits.
Pool& SharedPool()
{
    static Pool& pool = *new Pool;
    return pool;
}

} // namespace

PooledBytes::PooledBytes(std::size_t size) : _size(size), _capacity(size)
{
    if (size <= LargestPooledBuffer) {
        // Shelf counts trailing zeros, so a pooled capacity must be a power of two: 300 bytes get
        // 512, on shelf 9.
        _capacity = std::bit_ceil(std::max(size, SmallestBuffer));
        const std::lock_guard guard(SharedPool().lock);
        if (auto& shelf = SharedPool().Shelf(_capacity); !shelf.empty()) {
            _data = shelf.back();
            shelf.pop_back();
        }
    }
    if (!_data)
        _data = new std::uint8_t[_capacity];
}

PooledBytes::PooledBytes(PooledBytes&& other) noexcept
{
    *this = std::move(other);
}

PooledBytes& PooledBytes::operator=(PooledBytes&& other) noexcept
{
    // Swapping leaves this object's old buffer with `other`, whose destructor disposes of it.
    std::swap(_data, other._data);
    std::swap(_size, other._size);
    std::swap(_capacity, other._capacity);
    return *this;
}

PooledBytes::~PooledBytes()
{
    if (_data && _capacity <= LargestPooledBuffer) {
        const std::lock_guard guard(SharedPool().lock);
        if (auto& shelf = SharedPool().Shelf(_capacity); shelf.size() < BuffersPerSize)
            shelf.push_back(std::exchange(_data, nullptr));
    }
    delete[] _data;
}

} // namespace Engine
