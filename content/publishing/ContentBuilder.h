#pragma once

#include "content/publishing/SourceFolder.h"
#include "content/sync/FileList.h"

/// The content files, from their sources. Equal sources and keys give equal bytes.
namespace Publishing {

/// By content name.
using ContentFiles = std::map<std::string, Engine::Bytes>;

/// The packages, and with them the resource maps and the manifest that describe their bundles.
ContentFiles BuildPackages(const std::map<std::string, std::vector<Bundle>>& packages);
/// Those, the scripts and the update screen, from a source that passes CheckSource.
ContentFiles BuildContent(const SourceFolder& source);

/// The manifest and the update screen are not, and so cannot be patched.
bool IsPackage(const std::string& name);
Engine::Bytes BuildPatch(const std::string& name, Engine::ByteSpan older, Engine::ByteSpan newer);

Engine::Bytes Md5Of(Engine::ByteSpan bytes);
/// With the full file as its one part.
Ref<FileTrack> TrackOf(const std::string& name, Engine::ByteSpan bytes, int revision);
void WriteFileList(const FileList& list, const std::filesystem::path& folder);

} // namespace Publishing
