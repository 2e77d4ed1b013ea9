/*
 * Reads from borrowed bytes or from a growing list of pages. Write fills each page before it
 * starts another, and ReadAt depends on that to find a position by division.
 */
#include "content/io/MemoryStream.h"

#include <algorithm>

namespace Tessar {
namespace {

constexpr std::size_t PageSize = 64 * 1024;

} // namespace

// Checks no bounds itself: the range must lie within Length.
void ViewStream::ReadAt(std::int64_t position, MutableBytes into)
{
    std::copy_n(_bytes.data() + position, into.size(), into.data());
}

void MemoryStream::Write(ByteSpan bytes)
{
    while (!bytes.empty()) {
        // A multiple of the page size means that the last page is full or that there is none yet.
        if (_length % PageSize == 0)
            _pages.emplace_back().reserve(_length == 0 ? 0 : PageSize); // Most streams stay small.
        Bytes& page = _pages.back();
        const std::size_t count = std::min(bytes.size(), PageSize - page.size());
        page.insert(page.end(), bytes.data(), bytes.data() + count);
        _length += count;
        bytes = bytes.subspan(count);
    }
}

Bytes MemoryStream::ToBytes() const
{
    Bytes bytes;
    bytes.reserve(_length);
    for (const Bytes& page : _pages)
        bytes.insert(bytes.end(), page.begin(), page.end());
    return bytes;
}

void MemoryStream::ReadAt(std::int64_t position, MutableBytes into)
{
    while (!into.empty()) {
        // Position 70000 lies in page 1 at offset 4464. A read that crosses a page end continues
        // at offset 0 of the next.
        const std::size_t offset = position % PageSize;
        const std::size_t count = std::min(into.size(), PageSize - offset);
        std::copy_n(_pages[position / PageSize].data() + offset, count, into.data());
        position += count;
        into = into.subspan(count);
    }
}

} // namespace Tessar
