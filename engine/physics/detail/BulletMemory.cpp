#include <LinearMath/btAlignedAllocator.h>
#include <array>
#include <bit>
#include <cstdlib>

// Bullet frees and allocates tree nodes whenever a pooled object comes or goes. Its small blocks are therefore kept
// and reused, so that a warm battle asks the system for nothing. Like all physics, this is for the main thread only.

namespace Engine::PhysicsDetail {
namespace {

struct Header {
    Header* nextFree;
    std::size_t sizeClass; ///< The block has two to this power bytes.
};

/// By size class, up to 64 KiB.
std::array<Header*, 17> freeBlocks{};

void* Allocate(std::size_t size)
{
    const std::size_t needed = size + sizeof(Header);
    const std::size_t sizeClass = std::bit_width(needed - 1);
    const bool kept = sizeClass < freeBlocks.size();
    Header* block = kept ? freeBlocks[sizeClass] : nullptr;
    if (block)
        freeBlocks[sizeClass] = block->nextFree;
    else if (!(block = static_cast<Header*>(std::malloc(kept ? std::size_t{1} << sizeClass : needed))))
        return nullptr;
    *block = {nullptr, sizeClass};
    return block + 1;
}

void Release(void* memory)
{
    Header* block = static_cast<Header*>(memory) - 1;
    if (block->sizeClass >= freeBlocks.size()) {
        std::free(block);
        return;
    }
    block->nextFree = freeBlocks[block->sizeClass];
    freeBlocks[block->sizeClass] = block;
}

[[maybe_unused]] const bool installed = (btAlignedAllocSetCustom(&Allocate, &Release), true);

} // namespace
} // namespace Engine::PhysicsDetail
