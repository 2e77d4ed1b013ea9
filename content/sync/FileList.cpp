/*
 * Reads and writes file lists in a binary layout, and works out which parts bring a file from one
 * revision to another. The ways of loading all end in LoadFromStream, which has ReadTrack take one
 * track after another. Parts go through AddDownloadFile, which keeps them sorted with one for each
 * starting revision, and GetPatches relies on that order. WriteTrack mirrors ReadTrack and
 * ReadPart field by field, so a change to one side needs the same change on the other.
 */
#include "content/sync/FileList.h"

#include "content/crypto/CryptoFS.h"
#include "content/io/ContentName.h"
#include "content/packages/FSLayer.h"
#include "engine/core/Files.h"
#include "engine/core/Strings.h"

using Engine::Strings::Format;
using Tessar::FSLayer;

namespace {

/// A track that was read only in part has no MD5; the format has no way to say so.
void WriteMd5(Tessar::OutputStream& ofs, Engine::Bytes md5)
{
    // Padded with zeros or cut to 16 bytes: the reader takes exactly that many, and would misread
    // all that follows if the width varied.
    md5.resize(Md5Size);
    ofs.Write(md5);
}

void WriteTrack(Tessar::OutputStream& ofs, const FileTrack& track)
{
    ofs.WriteText(track.Name);
    ofs.WriteByte(track.State);
    ofs.WriteInt32(track.Rev);
    // ReadTrack stops at the same point, so a track of revision 0 is stored without size, MD5 or
    // parts.
    if (track.Rev == 0)
        return;
    ofs.WriteInt32(track.Size);
    WriteMd5(ofs, track.Md5);
    ofs.WriteInt32(Tessar::StoredLength(track.PatchList.size()));
    for (const DownloadFile& part : track.PatchList) {
        ofs.WriteInt32(part.FromRev);
        // For the full file the starting revision 0 is enough, as ReadPart rebuilds the rest from
        // the track itself.
        if (part.IsFullFile())
            continue;
        ofs.WriteInt32(part.ToRev);
        ofs.WriteInt32(part.Size);
        WriteMd5(ofs, part.Md5);
    }
}

DownloadFile ReadPart(Tessar::InputStream& ifs, const FileTrack& track)
{
    const int fromRev = ifs.ReadInt32();
    if (fromRev == 0)
        return track.FullFile();
    // The reads happen in the order written, because a braced list is evaluated from left to
    // right. Ordinary call arguments would not promise that.
    return {track.Name, fromRev, ifs.ReadInt32(), ifs.ReadInt32(), ifs.ReadBytes(Md5Size)};
}

std::string Describe(const FileTrack& track)
{
    std::string text = Format("File name={0} state={1} rev={2}", track.Name, track.State, track.Rev);
    if (track.Rev != 0)
        text += Format(" size={0} md5={1}", track.Size, FSLayer::Array2Hex(track.Md5, Md5Size));
    text += '\n';
    for (const DownloadFile& part : track.PatchList)
        if (!part.IsFullFile())
            text += Format("Patch {0} size={1} md5={2}\n", part.FileName(), part.Size,
                           FSLayer::Array2Hex(part.Md5, Md5Size));
    return text;
}

} // namespace

std::string DownloadFile::URLSuffix() const
{
    // For "lua", a patch from 5 to 7 gives "7/lua_patch_5_7", and the full file of revision 7
    // gives "7/lua".
    return Format("{0}/{1}", ToRev, FileName());
}

std::string DownloadFile::FileName() const
{
    return IsFullFile() ? Name : Format("{0}_patch_{1}_{2}", Name, FromRev, ToRev);
}

bool FileTrack::AddDownloadFile(const DownloadFile& df)
{
    // A binary search for the first part that does not start below `df`; it needs PatchList to be
    // sorted already.
    const auto place = std::partition_point(PatchList.begin(), PatchList.end(),
                                            [&](const DownloadFile& part) { return part.FromRev < df.FromRev; });
    if (place == PatchList.end() || place->FromRev > df.FromRev) {
        PatchList.insert(place, df);
        return true;
    }
    // When 3 to 5 is held, 3 to 4 is refused and 3 to 7 replaces it. A second 3 to 5 replaces it
    // only if its MD5 differs.
    if (df.ToRev < place->ToRev || (df.ToRev == place->ToRev && FSLayer::ArrayEQ(df.Md5, place->Md5, Md5Size)))
        return false;
    *place = df;
    return true;
}

std::vector<DownloadFile> FileTrack::GetPatches(int fromRev) const
{
    std::vector<DownloadFile> chain;
    int reached = fromRev;
    // One pass is enough, since parts ascend by FromRev. For Rev 7 with a full file and patches 3
    // to 5 and 5 to 7, starting at 3 gives both patches, while starting at 4 finds none and falls
    // back to the full file.
    for (const DownloadFile& part : PatchList) {
        if (part.FromRev != reached)
            continue;
        chain.push_back(part);
        reached = part.ToRev;
        if (reached == Rev)
            return chain;
    }
    // A chain that stops short of Rev is dropped. The full file starts at 0, so it can only be in
    // front. It is also the answer when `fromRev` already equals Rev and no part starts there, so
    // callers compare revisions first.
    if (!PatchList.empty() && PatchList.front().IsFullFile())
        return {PatchList.front()};
    return {};
}

bool FileTrack::SameContent(const FileTrack& other) const
{
    return Size == other.Size && FSLayer::ArrayEQ(Md5, other.Md5, Md5Size);
}

void FileTrack::MarkCurrent(const FileTrack& reference)
{
    // PatchList is not taken over, so the track describes what is installed and not how to upgrade
    // it.
    State = STATE_SYNC;
    Rev = reference.Rev;
    Size = reference.Size;
    Md5 = reference.Md5;
}

bool FileList::LoadFromFile(const std::string& path)
{
    const std::optional<Engine::Bytes> bytes = Engine::Files::Read(path);
    return bytes && LoadFromMemory(*bytes);
}

bool FileList::LoadFromStream(Tessar::InputStream& ifs)
{
    try {
        Rev = ifs.ReadInt32();
        for (int left = ifs.ReadInt32(); left > 0; --left)
            ReadTrack(ifs);
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

bool FileList::LoadFromMemory(Engine::ByteSpan buffer)
{
    Tessar::ViewStream stream(buffer);
    return LoadFromStream(stream);
}

bool FileList::LoadFromEncryptedStream(Tessar::InputStream& ifs, Engine::ByteSpan key)
{
    // The length passed on is that of the whole stream, so reading has to begin at its start.
    ifs.Seek(0);
    return LoadFromMemory(Tessar::CryptoFS::DecryptDecompressStreamToBuffer(ifs, ifs.Length(), key));
}

void FileList::ReadTrack(Tessar::InputStream& ifs)
{
    const Ref<FileTrack> track = New<FileTrack>(ifs.ReadText());
    if (!Tessar::IsSafeName(track->Name))
        throw Tessar::DataError("A listed file would lie outside the content store");
    // Entered once its name has passed, but before the rest is read: if the data ends early, the
    // track stays in the list with the fields read so far. A repeated name replaces the earlier
    // track.
    FileListMap[track->Name] = track;
    track->State = ifs.ReadByte();
    track->Rev = ifs.ReadInt32();
    if (track->Rev == 0)
        return;
    track->Size = ifs.ReadInt32();
    track->Md5 = ifs.ReadBytes(Md5Size);
    // Comes after revision, size and MD5, which ReadPart copies for a full file.
    for (int left = ifs.ReadInt32(); left > 0; --left)
        track->AddDownloadFile(ReadPart(ifs, *track));
}

void FileList::DumpToStream(Tessar::OutputStream& ofs) const
{
    ofs.WriteInt32(Rev);
    ofs.WriteInt32(FileListMap.Count());
    // Sorted by name, so that equal lists give equal bytes whatever order the map has.
    for (const Ref<FileTrack>& track : SortedTracks())
        WriteTrack(ofs, *track);
}

void FileList::EncryptedDumpToStream(Tessar::OutputStream& ofs, Engine::ByteSpan key, const Tessar::Nonce& nonce) const
{
    Tessar::MemoryStream plain;
    DumpToStream(plain);
    Tessar::CryptoFS::CompressEncryptStream(plain, plain.Length(), ofs, key, nonce);
}

std::string FileList::ToString() const
{
    std::string text = Format("Rev {0}\n", Rev);
    for (const Ref<FileTrack>& track : SortedTracks())
        text += Describe(*track);
    return text;
}

Ref<FileTrack> FileList::Find(const std::string& name) const
{
    const Ref<FileTrack>* track = FileListMap.Find(name);
    return track ? *track : nullptr;
}

std::vector<Ref<FileTrack>> FileList::Tracks() const
{
    std::vector<Ref<FileTrack>> tracks;
    for (const auto& [name, track] : FileListMap)
        tracks.push_back(track);
    return tracks;
}

std::vector<Ref<FileTrack>> FileList::SortedTracks() const
{
    std::vector<Ref<FileTrack>> tracks = Tracks();
    std::sort(tracks.begin(), tracks.end(), [](const auto& a, const auto& b) { return a->Name < b->Name; });
    return tracks;
}
