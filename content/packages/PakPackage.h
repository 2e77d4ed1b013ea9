#pragma once

#include "content/crypto/Nonce.h"
#include "content/io/MemoryStream.h"
#include "engine/core/Dictionary.h"

#include <functional>
#include <memory>
#include <optional>

namespace Tessar {

/// An entry of a package's index.
struct PakFile {
    std::string Name;
    std::int32_t Offset = 0; ///< In the storage area, or in the extra stream.
    std::int32_t Size = 0;   ///< Of the stored bytes.
    bool OptStream = false;  ///< Added in memory, so the bytes are in the extra stream.
};

/// How to pack a folder.
struct PakOptions {
    std::string path;
    std::string ext;                                ///< When not empty, only entry names with this ending.
    std::function<bool(const std::string&)> filter; ///< Optional; it gets the entry name.
    bool encryptFile = false;
    ByteSpan key;
    std::function<Nonce(const std::string&)> GetNonce;
};

/// One file of named entries; docs/content.md gives the layout. Changes stay in memory until a dump.
///
/// With a key, the index and every entry are packed blocks. With an empty key the index is plain, and entries are read
/// as they are stored. Damaged data throws DataError.
class PakPackage {
public:
    static constexpr std::uint8_t HEADER[] = {'P', 'K', 'G'};
    /// The entry of a patch package that holds its change list.
    static constexpr const char* ChangeListName = ".patch";
    using FileVisitor = std::function<void(const std::string& entryName, const std::string& path)>;

    /// Null when the stream is not a package. Reads only the index.
    static std::unique_ptr<PakPackage> LoadFromStream(std::unique_ptr<InputStream> stream, ByteSpan key);
    /// Null also when the file does not exist.
    static std::unique_ptr<PakPackage> LoadFromFile(const std::string& srcPath, ByteSpan key);
    /// `buffer` must outlive the package.
    static std::unique_ptr<PakPackage> LoadFromMemory(ByteSpan buffer, ByteSpan key);
    /// Null when the folder does not exist. Entry names are lower case, and empty files are left out.
    static std::unique_ptr<PakPackage> PackFromDirectory(const PakOptions& opt);
    /// Visits a folder's files, then its subfolders, each in the order of their names.
    static void IncludeDir(const std::string& root, const std::string& prefix, const FileVisitor& act);
    /// The number of bytes from `pos` to the next multiple of `alignment`.
    static std::int64_t AlignStream(std::int64_t pos, int alignment);

    /// None for an unknown name.
    std::optional<PooledBytes> ReadFile(const std::string& name, ByteSpan key);
    static PooledBytes ReadFromStream(InputStream& ifs, std::int64_t offset, std::int32_t size, ByteSpan key);
    bool ContainsFile(const std::string& name) const { return Files.Contains(name); }
    /// Closes the stream that it was loaded from, as the destructor does.
    void Dispose() { _backStream.reset(); }
    /// The file that it reads its entries from, while that is open.
    std::optional<OpenedFile> SourceFile() const { return _backStream ? _backStream->File() : std::nullopt; }

    /// Both take stored bytes, and replace an entry of that name.
    void AddFile(const std::string& name, ByteSpan buffer);
    void AddFile(const std::string& name, InputStream& ifs, std::int64_t size);
    void RemoveFile(const std::string& name) { Files.Remove(name); }

    /// The patch package that turns `old` into this one; `nonce` is for its change list.
    std::unique_ptr<PakPackage> GenPatchFrom(PakPackage& old, ByteSpan key, const Nonce& nonce);
    /// Dumped afterwards with `dumpMetaNonce`, this is the newer package byte for byte.
    void ApplyPatch(PakPackage& patch, ByteSpan key);

    void DumpToStream(OutputStream& ofs, ByteSpan key, const Nonce& headerNonce);
    void DumpToFile(const std::string& toPath, ByteSpan key, const Nonce& headerNonce);
    /// False when `toPath` is a file. Throws, before writing anything, on a name that would leave the folder.
    bool DumpDirectory(const std::string& toPath, ByteSpan key);

    Engine::OrderedMap<std::string, PakFile> Files;
    std::int64_t StorageOffset = 0;
    Bytes dumpMetaNonce; ///< The index's nonce as loaded or as last patched; empty when there is none.

private:
    void LoadMeta(ByteSpan key);
    void LoadRawMeta(InputStream& metaStream);
    /// The stream that holds the entry, positioned at its stored bytes.
    InputStream& Locate(const PakFile& file);
    bool SameStoredBytes(const PakFile& file, PakPackage& other, const PakFile& otherFile);
    void ApplyChange(char change, const std::string& subject, PakPackage& patch);
    std::vector<PakFile> SortedFiles() const;

    std::unique_ptr<InputStream> _backStream;
    MemoryStream _extraStream;
};

} // namespace Tessar
