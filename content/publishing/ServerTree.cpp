/*
 * Keeps the published content of one track and platform: the files and their patches, a numbered
 * folder with a file list for each revision, and version.txt with the revision in force. A new
 * revision is compared with the newest list below it; an unchanged file keeps its old track, and a
 * changed one is stored again with patches from earlier revisions. Files are written before the
 * list that names them. Announce is a separate step, to be taken after AddRevision.
 */
#include "content/publishing/ServerTree.h"

#include "content/crypto/CDK.h"
#include "content/io/ContentName.h"
#include "content/io/MemoryStream.h"
#include "engine/core/Files.h"
#include "foundation/config/AppConst.h"
#include "foundation/config/ConfigHandler.h"

namespace Publishing {
namespace {

namespace fs = std::filesystem;
using Engine::Strings::Format;

constexpr const char* VersionFile = "version.txt";
/// An install that is further behind downloads the full file.
constexpr std::size_t MaxPatchesPerFile = 10;

// Without a track the answer is no. The sizes are compared first, which spares the digest when
// they already differ.
bool Describes(const Ref<FileTrack>& track, Engine::ByteSpan bytes)
{
    return track && std::cmp_equal(track->Size, bytes.size()) && track->Md5 == Md5Of(bytes);
}

} // namespace

ServerTree::ServerTree(const fs::path& root, const SourceFolder& source)
{
    const std::string track = source.Setting("Track", "ob");
    // The setting becomes part of a path, so a name that leads out of the root must be refused.
    if (!Tessar::IsSafeName(track))
        throw Error("app.txt: Track: not a folder's name");
    _folder = root / track / AppConst::platformName;
}

void ServerTree::AddRevision(int revision, const ContentFiles& files) const
{
    const int announced = AnnouncedRevision();
    if (revision < announced)
        throw Error(Format("revision {0} is already published; choose a higher one", announced));
    if (revision == announced) {
        // The list itself is not needed; ListOf is called because it throws when the files differ.
        ListOf(revision, files);
        return;
    }

    // The numbered folders decide here, not version.txt, so a revision that was written but not
    // yet announced also serves as a base.
    std::vector<Ref<FileList>> earlier;
    for (const int number : RevisionsBelow(revision))
        earlier.push_back(ReadList(number));
    const Ref<FileList> list = New<FileList>();
    list->Rev = revision;
    for (const auto& [name, bytes] : files) {
        // A file that last changed in revision 3 keeps the track of revision 3, with its patches,
        // in the lists of 4 and 5. Only the newest list counts: a file that returns to an older
        // state is stored as a new one.
        Ref<FileTrack> track = earlier.empty() ? nullptr : earlier.front()->Find(name);
        if (!Describes(track, bytes)) {
            track = AddFile(name, bytes, revision);
            if (IsPackage(name))
                AddPatches(*track, bytes, earlier);
        }
        list->FileListMap[name] = track;
    }
    WriteFileList(*list, _folder / std::to_string(revision));
}

Ref<FileTrack> ServerTree::AddFile(const std::string& name, Engine::ByteSpan bytes, int revision) const
{
    const Ref<FileTrack> track = TrackOf(name, bytes, revision);
    Engine::Files::Replace(_folder / track->FullFile().URLSuffix(), bytes);
    return track;
}

void ServerTree::AddPatches(FileTrack& track, Engine::ByteSpan bytes, const std::vector<Ref<FileList>>& earlier) const
{
    // These are revisions of the file, not of the lists. If the lists 5, 4 and 3 hold the file at
    // 4, 4 and 3, patches are made from 4 and from 3 only. A revision counts towards the limit
    // even when its stored file turns out to be unusable below.
    std::set<int> patched;
    for (const Ref<FileList>& list : earlier) {
        const Ref<FileTrack> old = list->Find(track.Name);
        if (!old || patched.size() == MaxPatchesPerFile || !patched.insert(old->Rev).second)
            continue;
        const std::optional<Engine::Bytes> oldBytes = Engine::Files::Read(_folder / old->FullFile().URLSuffix());
        // A patch fits only the exact bytes that players received, so an old file that is gone or
        // no longer matches its track gets none.
        if (!oldBytes || !Describes(old, *oldBytes))
            continue;
        const Engine::Bytes patch = BuildPatch(track.Name, *oldBytes, bytes);
        const DownloadFile part{track.Name, old->Rev, track.Rev, Tessar::StoredLength(patch.size()), Md5Of(patch)};
        Engine::Files::Replace(_folder / part.URLSuffix(), patch);
        track.AddDownloadFile(part);
    }
}

void ServerTree::Announce(int revision, const SourceFolder& source) const
{
    // An app that is newer than Cur takes no content updates.
    const int current = std::max(source.VersionCode("Cur"), source.VersionCode("Pkg"));
    // With Cur=3 and Pkg=5, for example, the text says Cur=5. AnnouncedRevision reads the Res
    // value back from it.
    const std::string text = Format("Min={0}\nRec={1}\nCur={2}\nRes={3}\nShopURL={4}\n", source.VersionCode("Min"),
                                    source.VersionCode("Rec"), current, revision, source.ShopUrl());
    Engine::Files::Replace(_folder / VersionFile, Engine::AsBytes(text));
}

Ref<FileList> ServerTree::ListOf(int revision, const ContentFiles& files) const
{
    const Ref<FileList> list = ReadList(revision);
    for (const auto& [name, bytes] : files)
        if (!Describes(list->Find(name), bytes))
            throw Error(Format("{0} differs from the published revision {1}; publish a new revision", name, revision));
    // The loop has found each source file in the list, so equal counts mean equal sets; a larger
    // list holds something that the source has lost.
    if (std::cmp_not_equal(list->FileListMap.Count(), files.size()))
        throw Error(Format("the source lacks packages of the published revision {0}", revision));
    return list;
}

int ServerTree::AnnouncedRevision() const
{
    const Ref<ConfigHandler> version = New<ConfigHandler>();
    version->Open(_folder / VersionFile);
    // A missing or unreadable number counts as 0. Revisions start at 1, so the first one is then
    // always higher.
    return Engine::Strings::ParseInt(version->ReadValue("Res", "0")).value_or(0);
}

Ref<FileList> ServerTree::ReadList(int revision) const
{
    const fs::path path = _folder / std::to_string(revision) / FileList::FileName;
    const Engine::Bytes block = ReadFile(path);
    Tessar::ViewStream stream(block);
    const Ref<FileList> list = New<FileList>();
    try {
        // Both kinds of failure, a false result and a DataError, leave this method as an Error
        // with the list's path.
        if (!list->LoadFromEncryptedStream(stream, CDK::key))
            throw Tessar::DataError("Not a file list");
    } catch (const Tessar::DataError& error) {
        throw Error(path.string() + ": " + error.what());
    }
    return list;
}

std::vector<int> ServerTree::RevisionsBelow(int revision) const
{
    std::vector<int> revisions;
    // Before the first publication there is no folder, and iterating over it would throw.
    if (!fs::is_directory(_folder))
        return revisions;
    for (const fs::path& child : fs::directory_iterator(_folder)) {
        const std::optional<int> number = Engine::Strings::ParseInt(child.filename().string());
        // The list is the last thing written for a revision, so a numbered folder without one is
        // not a finished revision.
        if (number && *number < revision && fs::exists(child / FileList::FileName))
            revisions.push_back(*number);
    }
    // AddRevision takes the first as the predecessor, and AddPatches spends its limit on the first
    // ones.
    std::ranges::sort(revisions, std::greater());
    return revisions;
}

} // namespace Publishing
