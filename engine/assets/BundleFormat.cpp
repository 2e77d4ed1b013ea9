/*
 * Packs named files into one block of bytes and takes such a block apart again. Write and Read
 * must keep the same field order, since nothing in the data marks which field comes next. Read
 * steps through the input with a Reader, whose Take does the bounds check for numbers and blocks
 * alike.
 */
#include "engine/assets/BundleFormat.h"

#include <cstring>
#include <stdexcept>
#include <utility>

namespace Engine::BundleFormat {
namespace {

constexpr std::string_view Magic = "KXB1";

void PutNumber(Bytes& out, std::size_t number)
{
    if (number > UINT32_MAX)
        throw std::length_error("A file of 4 GiB or more does not fit in a bundle");
    // Low byte first: 258 goes out as 2, 1, 0, 0.
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(number >> shift));
}

void PutBlock(Bytes& out, ByteSpan block)
{
    PutNumber(out, block.size());
    out.insert(out.end(), block.begin(), block.end());
}

struct Reader {
    ByteSpan Take(std::size_t count)
    {
        // Compared with what is left, because offset + count could overflow.
        if (count > bytes.size() - offset)
            throw std::runtime_error("it is cut short after byte " + std::to_string(offset));
        return bytes.subspan(std::exchange(offset, offset + count), count);
    }
    std::uint32_t Number()
    {
        std::uint32_t number;
        // Copied, as the bytes need not be aligned for a 32-bit number.
        std::memcpy(&number, Take(sizeof number).data(), sizeof number);
        return number;
    }
    ByteSpan Block() { return Take(Number()); }

    ByteSpan bytes;
    std::size_t offset = 0;
};

} // namespace

Bytes Write(const Index& index)
{
    Bytes out(Magic.begin(), Magic.end());
    PutBlock(out, AsBytes(index.name));
    PutNumber(out, index.files.size());
    for (const File& file : index.files) {
        PutBlock(out, AsBytes(file.path));
        PutBlock(out, file.bytes);
    }
    return out;
}

Index Read(ByteSpan bytes)
{
    if (!AsText(bytes).starts_with(Magic))
        throw std::runtime_error("it is not a bundle");
    Reader reader{bytes, Magic.size()};
    Index index{std::string(AsText(reader.Block())), {}};
    // The braces evaluate left to right, so the path is read before the bytes.
    for (std::uint32_t left = reader.Number(); left > 0; --left)
        index.files.push_back({std::string(AsText(reader.Block())), reader.Block()});
    if (reader.offset != bytes.size())
        throw std::runtime_error("it goes on after its last file, at byte " + std::to_string(reader.offset));
    return index;
}

} // namespace Engine::BundleFormat
