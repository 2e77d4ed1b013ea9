#pragma once

#include "content/packages/PakPackage.h"

namespace Tessar {

/// One name space over the content store: packages mounted under their names, and stand-alone packed files.
class FSLayer : public Engine::Object {
public:
    /// Opens the file behind a content name, or answers null.
    using Loader = std::function<std::unique_ptr<InputStream>(const std::string&)>;
    /// Gets the content name of a file that proved damaged, the file that was read when it is known, and what failed.
    /// It answers true when it has put a whole copy in the file's place.
    using DamageReport = std::function<bool(const std::string&, const std::optional<OpenedFile>&, const std::string&)>;

    explicit FSLayer(Loader loader, DamageReport onDamage = nullptr)
        : _loader(std::move(loader)), _onDamage(std::move(onDamage))
    {}

    /// False when there is no such file or it is not a package; an index that does not decrypt throws. A prefix that
    /// is mounted keeps its package. A file that is there but is no package, or whose index does not decrypt, is
    /// reported damaged; when the report puts a whole copy in its place, that is mounted instead.
    bool MountPak(const std::string& prefix);
    bool UnmountPak(const std::string& prefix) { return _pkgs.erase(prefix) > 0; }
    /// The plain content, or none. A name under a mounted prefix is looked for in that package only. Data that does
    /// not decrypt is reported damaged, and throws. A package with a damaged entry is unmounted, so that a whole copy
    /// mounts in its place: at once when the report has put one there, else when it is next mounted.
    std::optional<PooledBytes> Load(const std::string& name);
    void Dispose();

    /// Whether both have `sz` bytes, and those are equal.
    static bool ArrayEQ(ByteSpan a, ByteSpan b, std::size_t sz);
    /// At most `sz` bytes, in lower case.
    static std::string Array2Hex(ByteSpan result, std::size_t sz);

private:
    std::unique_ptr<InputStream> Open(const std::string& name) const { return _loader ? _loader(name) : nullptr; }
    /// Passes the damage on; true when a whole copy has taken the file's place.
    bool Report(const std::string& name, const std::optional<OpenedFile>& file, const std::string& failure) const
    {
        return _onDamage && _onDamage(name, file, failure);
    }
    std::optional<PooledBytes> LoadMounted(const std::string& prefix, const std::string& entry);

    std::unordered_map<std::string, std::unique_ptr<PakPackage>> _pkgs;
    Loader _loader;
    DamageReport _onDamage;
};

} // namespace Tessar
