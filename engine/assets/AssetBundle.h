#pragma once

#include "engine/assets/Asset.h"
#include "engine/scene/Sequence.h"

#include <memory>

namespace Engine {

class AssetRequest;
class BundleRequest;

/// A set of files from which assets are made on demand, each once. An asset's name is its file's name without folders
/// and endings, in any case; the file's whole path in the bundle names it too.
class AssetBundle : public Object {
public:
    struct File {
        std::string path;
        Bytes bytes;
    };

    /// The bytes of a bundle; the order of `files` does not matter. Throws on JSON that does not parse.
    static Bytes Build(std::string_view bundleName, std::vector<File> files);
    /// The other bundles that the files' references name, lower case and sorted.
    static std::vector<std::string> DependenciesOf(std::string_view bundleName, const std::vector<File>& files);

    /// Copies the bytes. Bad bytes give null and an error in the log.
    static Ref<AssetBundle> LoadFromMemory(ByteSpan bytes);
    static Ref<AssetBundle> LoadFromFile(const std::string& path);
    static Ref<BundleRequest> LoadFromMemoryAsync(ByteSpan bytes);
    static Ref<BundleRequest> LoadFromFileAsync(const std::string& path);
    /// In load order. A bundle stays loaded until Unload, whoever holds it.
    static std::vector<Ref<AssetBundle>> Loaded();
    /// Frees, on the next frame, the assets and templates that nothing but their bundle refers to.
    static Ref<AsyncOperation> UnloadUnusedAssets();

    AssetBundle();
    ~AssetBundle() override;

    /// Null when there is none of that name and type, and when its file is bad, which is logged. A template answers
    /// for SceneObject, and for the class of a component on its top object.
    Ref<Object> Load(std::string_view assetName, const TypeInfo& type);
    template <class T>
    Ref<T> Load(std::string_view assetName)
    {
        return Cast<T>(Load(assetName, TypeOf<T>()));
    }
    /// Done on the next frame.
    Ref<AssetRequest> LoadAsync(std::string assetName, const TypeInfo& type);
    bool Contains(std::string_view assetName) const;
    std::vector<std::string> FilePaths() const;
    /// A file's bytes by its path or its name with endings; valid until Unload.
    std::optional<ByteSpan> ReadFile(std::string_view path) const;
    /// The name that it was built with, by which references find it.
    const std::string& BuiltName() const;
    /// Destroys the bundle, and with `destroyAssets` all that was loaded from it.
    void Unload(bool destroyAssets);

    std::string name; ///< The user's own label; at first the built name.

private:
    friend class BundleRequest;
    friend class JsonLoader;
    struct Contents;

    static Ref<AssetBundle> Open(Bytes bytes, const std::string& origin);
    static void DropUnusedAssets();
    void TearDown() override { Unload(false); }

    std::unique_ptr<Contents> _contents;
};

/// Done at the start of a later frame.
class BundleRequest : public AsyncOperation {
public:
    BundleRequest();
    ~BundleRequest() override;

    bool IsDone() const override { return _done; }
    /// Finishes the load at once if need be. Null when it failed.
    Ref<AssetBundle> Bundle();

private:
    friend class AssetBundle;
    struct Reading;

    std::unique_ptr<Reading> _reading;
    Ref<AssetBundle> _bundle;
    bool _done = false;
};

class AssetRequest : public AsyncOperation {
public:
    bool IsDone() const override { return _done; }
    /// Finishes the load at once if need be.
    Ref<Object> Result();

private:
    friend class AssetBundle;

    Ref<AssetBundle> _bundle;
    std::string _name;
    const TypeInfo* _type = nullptr;
    Ref<Object> _result;
    bool _done = false;
};

/// Which bundles each bundle needs. JSON: `{"type": "AssetBundleManifest", "dependencies": {"a": ["b"]}}`.
class AssetBundleManifest : public Asset {
public:
    static void Describe(Type<AssetBundleManifest>& type);

    /// Transitive, each after what it needs itself, without `bundle`; cycles are tolerated.
    std::vector<std::string> GetAllDependencies(const std::string& bundle) const;

    Dictionary<std::string, std::vector<std::string>> dependencies;
};

} // namespace Engine
