#pragma once

#include "engine/core/Bytes.h"

#include <optional>
#include <string>

namespace Engine::Files {

/// None when the path is not a readable file.
std::optional<Bytes> Read(const std::string& path);
std::optional<std::string> ReadText(const std::string& path);
/// Creates missing folders. After a crash or a failure (which throws) the old file is still whole.
void Replace(const std::string& path, ByteSpan bytes);

/// A file written piece by piece beside `path`, which it replaces only on Commit. Failures throw.
class Replacement {
public:
    explicit Replacement(std::string path);
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;
    /// Removes what was written unless it was committed.
    ~Replacement();

    void Write(ByteSpan bytes);
    void Commit();

private:
    std::string _path;
    std::string _temporaryPath;
    int _file = -1;
};

} // namespace Engine::Files
