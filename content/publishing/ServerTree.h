#pragma once

#include "content/publishing/ContentBuilder.h"

namespace Publishing {

/// One track's folder on the content server.
class ServerTree {
public:
    ServerTree(const std::filesystem::path& root, const SourceFolder& source);

    /// Writes the changed files with their patches, then the file list. For the announced revision it only checks
    /// that nothing has changed; a lower one is refused.
    void AddRevision(int revision, const ContentFiles& files) const;
    /// Writes version.txt, by which players learn of a revision.
    void Announce(int revision, const SourceFolder& source) const;
    /// That revision's list. Throws unless it describes exactly these files.
    Ref<FileList> ListOf(int revision, const ContentFiles& files) const;

private:
    int AnnouncedRevision() const;
    Ref<FileList> ReadList(int revision) const;
    /// Newest first.
    std::vector<int> RevisionsBelow(int revision) const;
    Ref<FileTrack> AddFile(const std::string& name, Engine::ByteSpan bytes, int revision) const;
    void AddPatches(FileTrack& track, Engine::ByteSpan bytes, const std::vector<Ref<FileList>>& earlier) const;

    std::filesystem::path _folder;
};

} // namespace Publishing
