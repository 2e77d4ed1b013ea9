#pragma once

#include "content/packages/PakPackage.h"

namespace Tessar {

/// One name space over the content store: packages mounted under their names, and stand-alone packed files.
class FSLayer : public Engine::Object {
public:
    /// Opens the file behind a content name, or answers null. It may throw NotReadableYet for a file that cannot be
    /// read for now: a read passes it on to the caller, and a mount answers false and leaves what is mounted as it was.
    using Loader = std::function<std::unique_ptr<InputStream>(const std::string&)>;
    /// Gets the content name of a file that proved damaged, the file that was read when it is known, and what failed.
    /// It answers true when a whole copy now stands at the file's path: put there by the report, or by a sync since
    /// the file was opened.
    using DamageReport = std::function<bool(const std::string&, const std::optional<OpenedFile>&, const std::string&)>;
    /// Whether the file now at a content name's path is whole, and so may take a damaged package's place. Until a
    /// repair arrives, an older copy may stand there that must not.
    using WholeCheck = std::function<bool(const std::string&)>;

    /// Without `isWhole`, any other file at a damaged package's path counts as whole.
    explicit FSLayer(Loader loader, DamageReport onDamage = nullptr, WholeCheck isWhole = nullptr)
        : _loader(std::move(loader)), _onDamage(std::move(onDamage)), _isWhole(std::move(isWhole))
    {}

    /// False when there is no such file or it is not a package; an index that does not decrypt throws. A prefix that
    /// is mounted keeps its package, unless an entry of that package proved damaged and another file, which is whole,
    /// now stands at its path: then that file takes the mount, and should it fail to open, the damaged package stays. A
    /// file that is there but is no package, or whose index does not decrypt, is reported damaged; when the report puts
    /// a whole copy in its place, that is mounted instead.
    bool MountPak(const std::string& prefix);
    bool UnmountPak(const std::string& prefix) { return _pkgs.erase(prefix) > 0; }
    /// The plain content, or none. A name under a mounted prefix is looked for in that package only. Data that does
    /// not decrypt is reported damaged, and throws. A damaged entry of a mounted package is reported once: it throws
    /// the same error at every later read, while the package's other entries, each sealed on its own, are still read
    /// from its open file. The package stays mounted until a whole file takes its path, which is at once when the
    /// report put the app's copy there or a sync had already replaced the file, and else when the repaired file is
    /// mounted.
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
    /// Mounts the file at the prefix's path in place of its damaged package, when that is another file.
    void MountReplacement(const std::string& prefix);
    bool IsWhole(const std::string& prefix) const { return !_isWhole || _isWhole(prefix); }

    /// A mounted package, with the error of each entry that proved damaged in it.
    struct Mounted {
        /// Whether `file`, just opened at the package's path, is another file, which takes the mount if it is whole.
        bool YieldsTo(const std::optional<OpenedFile>& file) const;

        std::unique_ptr<PakPackage> package;
        std::unordered_map<std::string, std::string> damaged = {};
    };

    std::unordered_map<std::string, Mounted> _pkgs;
    Loader _loader;
    DamageReport _onDamage;
    WholeCheck _isWhole;
};

} // namespace Tessar
