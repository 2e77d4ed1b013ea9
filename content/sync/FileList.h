#pragma once

#include "content/crypto/Nonce.h"
#include "engine/core/Dictionary.h"

inline constexpr std::size_t Md5Size = 16;

/// One downloadable part of a content file: the full file, or a patch package.
struct DownloadFile {
    bool IsFullFile() const { return FromRev == 0; }
    /// Its address below the download prefix.
    std::string URLSuffix() const;
    /// Its name in the download cache.
    std::string FileName() const;

    std::string Name;
    int FromRev = 0;
    int ToRev = 0;
    int Size = 0;
    Engine::Bytes Md5;
    std::string url;       ///< Set by the content sync.
    std::string cachePath; ///< Likewise.
};

/// One content file of a list.
class FileTrack : public Engine::Object {
public:
    static constexpr std::uint8_t STATE_NONE = 0; ///< To be synced; in the app's list: not carried by the app.
    static constexpr std::uint8_t STATE_SYNC = 1; ///< Present and current; in the app's list: carried.

    explicit FileTrack(std::string name) : Name(std::move(name)) {}

    /// Keeps the parts sorted, and of two from one revision the one that reaches further. False when `df` is not taken.
    bool AddDownloadFile(const DownloadFile& df);
    /// The chain of patches from `fromRev` to `Rev`; failing that the full file; failing that nothing.
    std::vector<DownloadFile> GetPatches(int fromRev) const;
    bool Upgradable(int fromRev) const { return !GetPatches(fromRev).empty(); }
    /// The part that this track's own revision, size and MD5 describe.
    DownloadFile FullFile() const { return {Name, 0, Rev, Size, Md5}; }
    bool EQ(const FileTrack& other) const { return Name == other.Name && Rev == other.Rev && SameContent(other); }
    /// By size and MD5.
    bool SameContent(const FileTrack& other) const;
    /// Takes STATE_SYNC and the other's revision, size and MD5.
    void MarkCurrent(const FileTrack& reference);

    int Rev = 0;  ///< 0 is none.
    int Size = 0; ///< Of the full file, as the MD5 is.
    Engine::Bytes Md5;
    std::uint8_t State = STATE_NONE;
    std::string Name;
    std::vector<DownloadFile> PatchList; ///< By ascending FromRev.
};

/// The content files of one revision, or the state of an install; docs/content.md gives the layout.
/// Loading adds to the list. On damaged data it answers false and keeps what it had read.
class FileList : public Engine::Object {
public:
    /// What a list is called in the app package, on the server and in the content store.
    static constexpr const char* FileName = "filelist.txt";

    /// False also when the file cannot be read.
    bool LoadFromFile(const std::string& path);
    /// A name that would leave the content store counts as damage.
    bool LoadFromStream(Tessar::InputStream& ifs);
    bool LoadFromMemory(Engine::ByteSpan buffer);
    /// The whole stream is one packed block; one that does not decrypt throws.
    bool LoadFromEncryptedStream(Tessar::InputStream& ifs, Engine::ByteSpan key);

    void DumpToStream(Tessar::OutputStream& ofs) const;
    void EncryptedDumpToStream(Tessar::OutputStream& ofs, Engine::ByteSpan key, const Tessar::Nonce& nonce) const;
    std::string ToString() const;

    /// Null when the list lacks the name.
    Ref<FileTrack> Find(const std::string& name) const;
    /// A copy, in the order of the map.
    std::vector<Ref<FileTrack>> Tracks() const;

    Engine::OrderedMap<std::string, Ref<FileTrack>> FileListMap;
    int Rev = 0;

private:
    void ReadTrack(Tessar::InputStream& ifs);
    std::vector<Ref<FileTrack>> SortedTracks() const;
};
