#pragma once

#include <filesystem>

/// The content tool's commands. A failure throws, with a text for the user.
namespace Publishing {

/// With `from`, a server's tree, files take the revisions that they have there.
void WriteApp(const std::filesystem::path& source, const std::filesystem::path& dir, int revision,
              const std::filesystem::path& from = {});
void Publish(const std::filesystem::path& source, const std::filesystem::path& dir, int revision);
void Unpack(const std::filesystem::path& package, const std::filesystem::path& dir);

} // namespace Publishing
