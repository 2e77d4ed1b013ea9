#pragma once

#include "engine/core/Bytes.h"
#include "engine/core/types/TypeInfo.h"

namespace Engine {

class AssetBundle;

/// Content that objects share: Instantiate copies the reference, not the asset. A described subclass loads from a
/// JSON file with a "type" key, or from an object written in place of a reference, with no further code.
class Asset : public Object {
public:
    static void Describe(Type<Asset>& type);

    std::string name;

protected:
    /// Once, when the asset is destroyed, by its bundle's unloading for instance. Free what is large here; the
    /// destructor still has to, for an asset that was only dropped.
    virtual void OnUnload() {}

private:
    void TearDown() override;
};

/// Any file of a bundle, as it is.
class TextAsset : public Asset {
public:
    static void Describe(Type<TextAsset>& type);

    std::string text;
};

/// One file of a bundle, on its way to becoming an asset.
struct AssetFile {
    std::string name; ///< Without folder and endings.
    std::string fileName;
    ByteSpan bytes; ///< Valid during the call only.
    AssetBundle& bundle;
};

/// Declare one at namespace scope to teach bundles a file format. One ending may have several, for different types;
/// the first registered that fits the wanted type is used. `load` throws on a bad file, and the bundle logs that with
/// the file's name. The bundle names the asset.
struct AssetLoader {
    AssetLoader(const char* ending, const std::type_info& type, Ref<Asset> (*load)(const AssetFile&));
};

/// Declare one at namespace scope for an asset that JSON can name as "@builtin:<name>". It is made on first use.
struct BuiltInAsset {
    BuiltInAsset(const char* name, Ref<Asset> (*make)());
    /// Null when there is none of that name and type.
    static Ref<Asset> Find(std::string_view name, const TypeInfo& type);
    template <class T>
    static Ref<T> Find(std::string_view name)
    {
        return Cast<T>(Find(name, TypeOf<T>()));
    }
};

} // namespace Engine
