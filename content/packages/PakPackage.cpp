/*
 * Reads, changes and writes packages: a signature with a version byte, an index, padding, then the
 * stored entries back to back. Loading fills Files, and an entry's bytes are fetched on demand
 * from _backStream, or from _extraStream if they were added in memory. Locate picks the stream and
 * seeks it for both ReadFile and the dump.
 */
#include "content/packages/PakPackage.h"

#include "content/crypto/CryptoFS.h"
#include "content/io/FileStream.h"

#include <algorithm>
#include <array>

namespace Tessar {
namespace {

constexpr std::uint8_t FormatVersion = 2;
constexpr int StorageAlignment = 16;

bool ReadHeader(InputStream& stream)
{
    std::array<std::uint8_t, sizeof PakPackage::HEADER + 1> header{};
    stream.Read(header);
    // Another version counts as no package, so loading answers null instead of throwing.
    return CryptoFS::BufferEQ(header, PakPackage::HEADER, sizeof PakPackage::HEADER) && header.back() == FormatVersion;
}

// Offsets follow from the order of the list, not from the entries' own Offset: sizes 100, 40 and 8
// get 0, 100 and 140. DumpToStream must write the entries in this same order without gaps.
Bytes RawIndexOf(const std::vector<PakFile>& files)
{
    MemoryStream index;
    index.WriteInt32(StoredLength(files.size()));
    std::int64_t offset = 0;
    for (const PakFile& file : files) {
        index.WriteText(file.Name);
        index.WriteInt32(StoredLength(offset));
        index.WriteInt32(file.Size);
        offset += file.Size;
    }
    return index.ToBytes();
}

} // namespace

std::unique_ptr<PakPackage> PakPackage::LoadFromStream(std::unique_ptr<InputStream> stream, ByteSpan key)
{
    if (!stream || !ReadHeader(*stream))
        return nullptr;
    auto package = std::make_unique<PakPackage>();
    package->_backStream = std::move(stream);
    package->LoadMeta(key);
    return package;
}

std::unique_ptr<PakPackage> PakPackage::LoadFromFile(const std::string& srcPath, ByteSpan key)
{
    return LoadFromStream(FileStream::Open(srcPath), key);
}

std::unique_ptr<PakPackage> PakPackage::LoadFromMemory(ByteSpan buffer, ByteSpan key)
{
    return LoadFromStream(std::make_unique<ViewStream>(buffer), key);
}

std::int64_t PakPackage::AlignStream(std::int64_t pos, int alignment)
{
    // With alignment 16, position 35 gives 13 and 32 gives 0; without the outer remainder 32 would
    // give 16.
    return (alignment - pos % alignment) % alignment;
}

void PakPackage::LoadMeta(ByteSpan key)
{
    if (key.empty()) {
        LoadRawMeta(*_backStream);
    } else {
        // Only a packed index has its stored size in front of it.
        const PooledBytes block = _backStream->ReadPooled(_backStream->ReadInt32());
        dumpMetaNonce = CryptoFS::NonceOfPacked(block);
        const PooledBytes index = CryptoFS::DecryptDecompressBuffer(block, key);
        ViewStream metaStream(index);
        LoadRawMeta(metaStream);
    }
    // Entry offsets count from here, so the stream must stand just behind the index: an end at 70
    // gives 80.
    StorageOffset = _backStream->Position() + AlignStream(_backStream->Position(), StorageAlignment);
}

void PakPackage::LoadRawMeta(InputStream& metaStream)
{
    for (int left = metaStream.ReadInt32(); left > 0; --left) {
        // Braced initializers run from left to right, so the reads keep the order in which
        // RawIndexOf writes: name, offset, size.
        const PakFile file{metaStream.ReadText(), metaStream.ReadInt32(), metaStream.ReadInt32()};
        Files[file.Name] = file;
    }
}

InputStream& PakPackage::Locate(const PakFile& file)
{
    // Entries added in memory can still be read after Dispose.
    if (!file.OptStream && !_backStream)
        throw std::runtime_error("The package is closed");
    InputStream& stream = file.OptStream ? _extraStream : *_backStream;
    stream.Seek(file.OptStream ? file.Offset : StorageOffset + file.Offset);
    stream.Require(file.Size);
    return stream;
}

std::optional<PooledBytes> PakPackage::ReadFile(const std::string& name, ByteSpan key)
{
    const PakFile* file = Files.Find(name);
    if (!file)
        return std::nullopt;
    InputStream& stream = Locate(*file);
    return ReadFromStream(stream, stream.Position(), file->Size, key);
}

PooledBytes PakPackage::ReadFromStream(InputStream& ifs, std::int64_t offset, std::int32_t size, ByteSpan key)
{
    ifs.Seek(offset);
    return key.empty() ? ifs.ReadPooled(size) : CryptoFS::DecryptDecompressStreamToBuffer(ifs, size, key);
}

void PakPackage::AddFile(const std::string& name, ByteSpan buffer)
{
    ViewStream stream(buffer);
    AddFile(name, stream, stream.Length());
}

void PakPackage::AddFile(const std::string& name, InputStream& ifs, std::int64_t size)
{
    ifs.Require(size);
    // The offset is taken before the copy, while the extra stream's length is still the place
    // where the new bytes begin.
    const PakFile file{name, StoredLength(_extraStream.Length()), StoredLength(size), true};
    CryptoFS::Copy(ifs, _extraStream, size);
    // The bytes of a replaced entry stay in their stream, but no entry refers to them and a dump
    // leaves them out.
    Files[name] = file;
}

std::vector<PakFile> PakPackage::SortedFiles() const
{
    std::vector<PakFile> files;
    for (const auto& [name, file] : Files)
        files.push_back(file);
    // Sorted by name, the dump does not depend on the order in which entries were added.
    std::sort(files.begin(), files.end(), [](const PakFile& a, const PakFile& b) { return a.Name < b.Name; });
    return files;
}

void PakPackage::DumpToStream(OutputStream& ofs, ByteSpan key, const Nonce& headerNonce)
{
    const std::vector<PakFile> files = SortedFiles();
    MemoryStream head;
    head.Write(HEADER);
    head.WriteByte(FormatVersion);
    Bytes index = RawIndexOf(files);
    if (!key.empty()) {
        index = CryptoFS::CompressEncrypt(index, key, headerNonce);
        head.WriteInt32(StoredLength(index.size()));
    }
    head.Write(index);
    // Pads to the boundary that LoadMeta computes: a head of 70 bytes gets 10 zeros.
    head.Write(Bytes(AlignStream(head.Length(), StorageAlignment)));

    CryptoFS::Copy(head, ofs, head.Length());
    // Entries are copied as stored, so the key given here seals only the index.
    for (const PakFile& file : files)
        CryptoFS::Copy(Locate(file), ofs, file.Size);
}

void PakPackage::DumpToFile(const std::string& toPath, ByteSpan key, const Nonce& headerNonce)
{
    FileOutput output(toPath);
    DumpToStream(output, key, headerNonce);
    // Reached only when the whole dump succeeded, since an exception leaves before it.
    output.Commit();
}

} // namespace Tessar
