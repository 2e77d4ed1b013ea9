#pragma once

#include "content/io/Stream.h"

#include <memory>
#include <optional>

namespace Tessar {

/// Finds content files in the data folder or, failing that, in the app package. A name that would leave those folders
/// counts as missing.
class FSUtils {
public:
    /// `fileName` is relative to the top of either folder.
    static std::optional<Bytes> LoadRaw(const std::string& fileName);
    /// A file of the content store, or null. One that the store lacks is first copied there from the app package; a
    /// copy that fails is tried once more before the failure throws, and one that fails only once it has its name is
    /// logged and used.
    static std::unique_ptr<InputStream> LoadKivStream(const std::string& fileName);
    /// LoadRaw, read as one packed block. A failure is logged and gives none.
    static std::optional<PooledBytes> LoadEncrypted(const std::string& fileName);
};

} // namespace Tessar
