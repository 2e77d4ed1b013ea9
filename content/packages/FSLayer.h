#pragma once

#include "content/packages/PakPackage.h"

namespace Tessar {

/// One name space over the content store: packages mounted under their names, and stand-alone packed files.
class FSLayer : public Engine::Object {
public:
    /// Opens the file behind a content name, or answers null.
    using Loader = std::function<std::unique_ptr<InputStream>(const std::string&)>;
    /// Gets the content name of a file that the loader opened and that proved damaged, and what failed.
    using DamageReport = std::function<void(const std::string&, const std::string&)>;

    explicit FSLayer(Loader loader, DamageReport onDamage = nullptr)
        : _loader(std::move(loader)), _onDamage(std::move(onDamage))
    {}

    /// False when there is no such file or it is not a package; an index that does not decrypt throws. A prefix that
    /// is mounted keeps its package. A file that is there but is no package, or whose index does not decrypt, is
    /// reported damaged.
    bool MountPak(const std::string& prefix);
    bool UnmountPak(const std::string& prefix) { return _pkgs.erase(prefix) > 0; }
    /// The plain content, or none. A name under a mounted prefix is looked for in that package only. Data that does
    /// not decrypt is reported damaged, and throws.
    std::optional<PooledBytes> Load(const std::string& name);
    void Dispose();

    /// Whether both have `sz` bytes, and those are equal.
    static bool ArrayEQ(ByteSpan a, ByteSpan b, std::size_t sz);
    /// At most `sz` bytes, in lower case.
    static std::string Array2Hex(ByteSpan result, std::size_t sz);

private:
    std::unique_ptr<InputStream> Open(const std::string& name) const { return _loader ? _loader(name) : nullptr; }
    /// Runs `read`; a DataError is reported as damage to the file `name`, then passed on.
    template <class Read>
    auto Reporting(const std::string& name, const std::string& part, Read read) const;

    std::unordered_map<std::string, std::unique_ptr<PakPackage>> _pkgs;
    Loader _loader;
    DamageReport _onDamage;
};

} // namespace Tessar
