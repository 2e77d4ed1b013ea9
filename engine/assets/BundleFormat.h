#pragma once

#include "engine/core/Bytes.h"

#include <string>

/// "KXB1", the bundle's name, the number of files, then each file's path and bytes. Numbers are 32-bit little-endian,
/// and every text or file is preceded by its length.
namespace Engine::BundleFormat {

struct File {
    std::string path;
    ByteSpan bytes;
};

struct Index {
    std::string name;
    std::vector<File> files;
};

Bytes Write(const Index& index);
/// The files point into `bytes`. Throws with the offset at which the bytes stop making sense.
Index Read(ByteSpan bytes);

} // namespace Engine::BundleFormat
