#include <LinearMath/btAlignedAllocator.h>
#include <array>
#include <bit>
#include <cstdlib>

// Bullet frees and allocates tree nodes whenever a pooled object comes or goes. Its small blocks are therefore kept
// and reused, so that a warm battle asks the system for nothing. Like all physics, this is for the main thread only.
//
// Under the address sanitizer a kept block is poisoned until it is handed out again, and then only as many bytes as
// were asked for are usable; blocks wait in line, so that a freed one is handed out again as late as can be. A use of a
// block after its release, or past its end, is then reported as the sanitizer reports any other.

// g++ says so by a macro; clang 14 only through __has_feature.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KESTRIX_POISONS_BLOCKS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(KESTRIX_POISONS_BLOCKS)
#define KESTRIX_POISONS_BLOCKS 1
#endif

#ifdef KESTRIX_POISONS_BLOCKS
#include <sanitizer/asan_interface.h>
#endif

namespace Engine::PhysicsDetail {
namespace {

struct Header {
    Header* nextFree;
    std::size_t sizeClass; ///< The block has two to this power bytes.
};

/// A free block's bytes after its header.
[[maybe_unused]] void* Payload(Header* block)
{
    return block + 1;
}

[[maybe_unused]] std::size_t PayloadSize(const Header* block)
{
    return (std::size_t{1} << block->sizeClass) - sizeof(Header);
}

#ifdef KESTRIX_POISONS_BLOCKS

/// Oldest first.
struct Line {
    Header* first = nullptr;
    Header* last = nullptr;
    std::size_t length = 0;
};

/// So many freed blocks of each class wait before the oldest of them is handed out again. The pool grows by as many
/// of each once, and a warm frame still asks the system for nothing.
constexpr std::size_t Waiting = 16;

std::array<Line, 17> lines{};

Header* Take(std::size_t sizeClass)
{
    Line& line = lines[sizeClass];
    if (line.length <= Waiting)
        return nullptr;
    Header* block = line.first;
    line.first = block->nextFree;
    if (!line.first)
        line.last = nullptr;
    --line.length;
    return block;
}

void Keep(Header* block)
{
    ASAN_POISON_MEMORY_REGION(Payload(block), PayloadSize(block));
    Line& line = lines[block->sizeClass];
    block->nextFree = nullptr;
    (line.last ? line.last->nextFree : line.first) = block;
    line.last = block;
    ++line.length;
}

/// A kept block is poisoned whole already.
void Prepare(Header* block, std::size_t size, bool isNew)
{
    if (isNew)
        ASAN_POISON_MEMORY_REGION(Payload(block), PayloadSize(block));
    ASAN_UNPOISON_MEMORY_REGION(Payload(block), size);
}

constexpr std::size_t ClassCount = lines.size();

#else

/// By size class, up to 64 KiB.
std::array<Header*, 17> freeBlocks{};

Header* Take(std::size_t sizeClass)
{
    Header* block = freeBlocks[sizeClass];
    if (block)
        freeBlocks[sizeClass] = block->nextFree;
    return block;
}

void Keep(Header* block)
{
    block->nextFree = freeBlocks[block->sizeClass];
    freeBlocks[block->sizeClass] = block;
}

void Prepare(Header*, std::size_t, bool) {}

constexpr std::size_t ClassCount = freeBlocks.size();

#endif

void* Allocate(std::size_t size)
{
    const std::size_t needed = size + sizeof(Header);
    const std::size_t sizeClass = std::bit_width(needed - 1);
    const bool kept = sizeClass < ClassCount;
    Header* block = kept ? Take(sizeClass) : nullptr;
    const bool isNew = !block;
    if (isNew && !(block = static_cast<Header*>(std::malloc(kept ? std::size_t{1} << sizeClass : needed))))
        return nullptr;
    *block = {nullptr, sizeClass};
    if (kept)
        Prepare(block, size, isNew);
    return block + 1;
}

void Release(void* memory)
{
    Header* block = static_cast<Header*>(memory) - 1;
    if (block->sizeClass >= ClassCount) {
        std::free(block);
        return;
    }
    Keep(block);
}

[[maybe_unused]] const bool installed = (btAlignedAllocSetCustom(&Allocate, &Release), true);

} // namespace
} // namespace Engine::PhysicsDetail
