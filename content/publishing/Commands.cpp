/*
 * Writes built content into an app's folder or a server's tree, and unpacks a package into a
 * folder. Both writing commands check the request, read the source and build its content in memory
 * before they touch the output, so a bad source leaves earlier output as it was. What names the
 * files, the file list or the announcement, is written after them.
 */
#include "content/publishing/Commands.h"

#include "content/crypto/CDK.h"
#include "content/packages/PakPackage.h"
#include "content/publishing/ServerTree.h"
#include "content/sync/SpecialFiles.h"
#include "content/video/VideoManager.h"
#include "engine/core/Files.h"

namespace Publishing {
namespace {

namespace fs = std::filesystem;

/// Output inside the source would be taken for a package by the next run, and the source for old output.
void CheckRequest(const fs::path& source, const fs::path& dir, int revision)
{
    if (revision < 1)
        throw Error("revisions count from 1");
    // From the source /work/src, the output /work/out is "../out" and passes, while /work/src/out
    // is "out" and is refused, as is the source itself with ".". A hidden folder in the source,
    // such as ".out", passes too; ChildrenOf skips those.
    const fs::path way =
        fs::weakly_canonical(fs::absolute(dir)).lexically_relative(fs::weakly_canonical(fs::absolute(source)));
    if (!way.string().starts_with('.') || way == ".")
        throw Error(dir.string() + ": the output must lie outside the source folder");
}

Ref<FileList> FirstListOf(const ContentFiles& files, int revision)
{
    const Ref<FileList> list = New<FileList>();
    list->Rev = revision;
    for (const auto& [name, bytes] : files)
        list->FileListMap[name] = TrackOf(name, bytes, revision);
    return list;
}

// Only a folder with both a file list and a version.txt counts as an earlier app and is cleared,
// so that files which the new one lacks do not stay behind.
void RemoveEarlierApp(const fs::path& dir)
{
    if (!fs::exists(dir / ContentFolder / FileList::FileName) || !fs::exists(dir / "version.txt"))
        return;
    for (const char* folder : {ContentFolder, "scenes", SpecialFiles::Scripts})
        fs::remove_all(dir / folder);
}

void CopyPlainFiles(const SourceFolder& source, const fs::path& dir)
{
    const auto copy = [&](const std::string& name, const std::string& path) {
        Engine::Files::Replace(dir / name, ReadFile(path));
    };
    for (const char* name : {"app.txt", "version.txt"})
        copy(name, source.root / name);
    if (fs::exists(source.root / VideoManager::TableFile))
        copy(VideoManager::TableFile, source.root / VideoManager::TableFile);
    for (const Engine::AssetBundle::File& scene : source.scenes.files)
        Engine::Files::Replace(dir / source.scenes.name / scene.path, scene.bytes);
    // The scripts are in their package in either case; this setting adds them as plain files,
    // under lower-case names.
    if (source.Setting("EncryptLua", "1") == "0")
        Tessar::PakPackage::IncludeDir(source.root / SpecialFiles::Scripts, std::string(SpecialFiles::Scripts) + "/",
                                       copy);
}

} // namespace

void WriteApp(const fs::path& sourceRoot, const fs::path& dir, int revision, const fs::path& from)
{
    CheckRequest(sourceRoot, dir, revision);
    const SourceFolder source(sourceRoot);
    const ContentFiles files = BuildContent(source);
    // Without a server's tree each file counts as new in this revision. With one, ListOf throws if
    // the built files differ from what is published there.
    const Ref<FileList> list =
        from.empty() ? FirstListOf(files, revision) : ServerTree(from, source).ListOf(revision, files);

    RemoveEarlierApp(dir);
    CopyPlainFiles(source, dir);
    for (const auto& [name, bytes] : files) {
        // A file that is not shipped stays in the list without the synced state. Find succeeds for
        // each shipped name, as both kinds of list cover all of the built files.
        if (!source.IsShipped(name))
            continue;
        list->Find(name)->State = FileTrack::STATE_SYNC;
        Engine::Files::Replace(dir / ContentFolder / name, bytes);
    }
    WriteFileList(*list, dir / ContentFolder);
}

void Publish(const fs::path& sourceRoot, const fs::path& dir, int revision)
{
    CheckRequest(sourceRoot, dir, revision);
    const SourceFolder source(sourceRoot);
    const ServerTree tree(dir, source);
    tree.AddRevision(revision, BuildContent(source));
    // This comes last, so that version.txt names a revision only when its files and list are in
    // place.
    tree.Announce(revision, source);
}

void Unpack(const fs::path& package, const fs::path& dir)
{
    const auto opened = Tessar::PakPackage::LoadFromFile(package, CDK::key);
    if (!opened)
        throw Error(package.string() + ": missing, or not a package");
    if (!opened->DumpDirectory(dir, CDK::key))
        throw Error(dir.string() + ": a file, not a folder");
}

} // namespace Publishing
