/*
 * Builds bundles, opens them and makes assets from their files on demand. Open indexes the files
 * by lower-case names; Load looks a name up there, lets Contents::Load decide how the file can
 * give the wanted type, and Contents::Make creates the object and caches it in the file's entry.
 * Asynchronous requests put a function into `pending`, which the poll at the start of a frame
 * runs; asking a request for its result early does the same work at once. The list `loaded` keeps
 * bundles alive until Unload takes them out.
 */
#include "engine/assets/AssetBundle.h"

#include "engine/assets/BundleFormat.h"
#include "engine/assets/JsonLoader.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/core/types/Type.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Lifecycle.h"

#include <future>
#include <map>
#include <set>

namespace Engine {
namespace {

struct Loader {
    std::string ending;
    const TypeInfo* type;
    Ref<Asset> (*load)(const AssetFile&);
};

// A static inside the function exists as soon as the first AssetLoader registers, whichever source
// file is initialized first.
std::vector<Loader>& Loaders()
{
    static std::vector<Loader> loaders;
    return loaders;
}

// Kept out of Loaders() because its empty ending would match every path. Its address still serves
// as a key in an entry's `made`.
const Loader TextLoader{"", &TypeOf<TextAsset>(), [](const AssetFile& file) -> Ref<Asset> {
                            const auto asset = New<TextAsset>();
                            asset->text = AsText(file.bytes);
                            return asset;
                        }};

/// Work to finish at the start of a later frame. `finish` answers false to be asked again.
struct Pending {
    Ref<AsyncOperation> operation;
    std::function<bool()> finish;
};

struct Sweep : AsyncOperation {
    bool IsDone() const override { return done; }
    bool done = false;
};

std::vector<Ref<AssetBundle>> loaded;
std::vector<Pending> pending;

const FrameSystem poll(Phase::Poll, [] {
    // The list is taken out first because finishing work or its listeners may add to `pending`.
    // What they add waits for the next poll, and so does work that is not finished.
    for (Pending& work : std::exchange(pending, {})) {
        if (work.finish()) {
            Guarded([&] { work.operation->completed(work.operation); });
            work.operation->completed.Clear(); // A listener may hold the operation.
        } else {
            pending.push_back(std::move(work));
        }
    }
});

// Pending work is dropped without telling its listeners. Unload removes the bundle from `loaded`,
// which is what ends the loop.
const ResetHook reset([] {
    pending.clear();
    while (!loaded.empty())
        loaded.back()->Unload(true);
});

} // namespace

struct AssetBundle::Contents {
    struct Entry {
        BundleFormat::File file;
        std::string lowerPath;
        /// By the loader that made it; JSON has none. An absent handle is made again.
        std::map<const Loader*, Ref<Object>> made = {};
    };

    /// Null when this file does not give that type.
    Ref<Object> Load(AssetBundle& bundle, Entry& entry, const TypeInfo& type);
    Ref<Object> Make(AssetBundle& bundle, Entry& entry, const Loader* loader);

    Bytes bytes;
    std::string name;
    std::vector<Entry> entries;
    /// By asset name, file name and path, all in lower case.
    std::map<std::string, std::vector<std::size_t>> index;
};

// Tries the sources in a fixed order: plain text if exactly TextAsset is wanted, then the first
// registered loader whose ending and type fit, then JSON. A file that is neither JSON nor known to
// a fitting loader still answers as text when a base of TextAsset is wanted.
Ref<Object> AssetBundle::Contents::Load(AssetBundle& bundle, Entry& entry, const TypeInfo& type)
{
    const std::string& path = entry.lowerPath;
    if (&type == &TypeOf<TextAsset>())
        return Make(bundle, entry, &TextLoader);
    for (const Loader& loader : Loaders())
        if (path.ends_with(loader.ending) && loader.type->IsA(type))
            return Make(bundle, entry, &loader);
    if (path.ends_with(".scene.json"))
        return nullptr;
    if (!path.ends_with(".json"))
        return TypeOf<TextAsset>().IsA(type) ? Make(bundle, entry, &TextLoader) : nullptr;

    // The wanted type tells which kind of JSON file can answer, so an unsuitable one is turned
    // down before it is parsed. A component type or SceneObject needs a .template.json, other
    // types need a plain .json, and Object itself takes either.
    const bool wantsComponent = type.IsA(TypeOf<Component>());
    const bool wantsTemplate = wantsComponent || &type == &TypeOf<SceneObject>();
    if (&type != &TypeOf<Object>() && wantsTemplate != path.ends_with(".template.json"))
        return nullptr;
    const Ref<Object> object = Make(bundle, entry, nullptr);
    // The first fitting component wins. If none fits, the check below gives null, as the scene
    // object is no component.
    if (object && wantsComponent)
        for (const Ref<Component>& component : Cast<SceneObject>(object)->Components())
            if (component->GetType().IsA(type))
                return component;
    return object && object->GetType().IsA(type) ? object : nullptr;
}

Ref<Object> AssetBundle::Contents::Make(AssetBundle& bundle, Entry& entry, const Loader* loader)
{
    // The reference stays valid while loading, even if a nested load adds another loader's key: a
    // std::map does not move its elements.
    Ref<Object>& made = entry.made[loader];
    if (made)
        return made;
    const std::string fileName = name + ":" + entry.file.path;
    try {
        if (loader) {
            const Ref<Asset> asset = loader->load({AssetNameOf(fileName), entry.file.path, entry.file.bytes, bundle});
            if (asset)
                asset->name = AssetNameOf(fileName);
            made = asset;
        } else {
            // The callback stores the object as soon as the loader hands it over, before the load
            // has ended. A reference that leads back to this file then finds it in `made` instead
            // of starting the load again.
            JsonLoader json(AsText(entry.file.bytes), fileName, bundle,
                            [&](Ref<Object> early) { return made ? made : made = std::move(early); });
            made = entry.lowerPath.ends_with(".template.json") ? Ref<Object>(json.LoadTemplate()) : json.LoadObject();
        }
    } catch (const std::exception& error) {
        const std::string reason = error.what();
        // An error that already begins with the file's name is not given it twice.
        Log::Error(reason.starts_with(fileName) ? reason : fileName + ": " + reason);
        // Takes back an object that was stored early and then failed. As nothing is cached, the
        // next Load tries the file again and logs again.
        made = nullptr;
    }
    return made;
}

struct BundleRequest::Reading {
    std::string origin;
    std::future<std::optional<Bytes>> bytes;
};

ENGINE_TYPE(AssetBundleManifest, Asset);

AssetLoader::AssetLoader(const char* ending, const std::type_info& type, Ref<Asset> (*load)(const AssetFile&))
{
    Loaders().push_back({ending, &TypeInfo::Of(type), load});
}

// Defined here, where Contents is complete, as the unique_ptr needs that to delete it.
AssetBundle::AssetBundle() : _contents(std::make_unique<Contents>()) {}
AssetBundle::~AssetBundle() = default;

Bytes AssetBundle::Build(std::string_view bundleName, std::vector<File> files)
{
    DependenciesOf(bundleName, files); // Parses every JSON file.
    // Sorting makes the bytes independent of the order in which the files were passed.
    std::ranges::sort(files, {}, &File::path);
    BundleFormat::Index index{Strings::ToLower(bundleName), {}};
    for (const File& file : files)
        index.files.push_back({file.path, file.bytes});
    return BundleFormat::Write(index);
}

std::vector<std::string> AssetBundle::DependenciesOf(std::string_view bundleName, const std::vector<File>& files)
{
    std::set<std::string> names;
    for (const File& file : files)
        if (file.path.ends_with(".json"))
            for (std::string& named :
                 JsonLoader(AsText(file.bytes), std::string(bundleName) + ":" + file.path, nullptr).NamedBundles())
                names.insert(std::move(named));
    // References to the bundle's own files do not make it depend on itself.
    names.erase(Strings::ToLower(bundleName));
    return {names.begin(), names.end()};
}

Ref<AssetBundle> AssetBundle::Open(Bytes bytes, const std::string& origin)
{
    const auto bundle = New<AssetBundle>();
    Contents& contents = *bundle->_contents;
    contents.bytes = std::move(bytes);
    BundleFormat::Index index;
    try {
        index = BundleFormat::Read(contents.bytes);
    } catch (const std::exception& error) {
        Log::Error("The bundle " + origin + " cannot be loaded: " + error.what());
        return nullptr;
    }
    bundle->name = contents.name = index.name;
    for (BundleFormat::File& file : index.files) {
        const std::string path = Strings::ToLower(file.path);
        // "ui/Door.template.json" is found as "door", "door.template.json" and
        // "ui/door.template.json". The set removes equal keys, so a file without folder or ending
        // is listed once. Files that share a key are listed in the bundle's order.
        for (const std::string& key : std::set{AssetNameOf(path), path.substr(path.rfind('/') + 1), path})
            contents.index[key].push_back(contents.entries.size());
        // Must follow the loop above, which uses the size before this push as the entry's index.
        contents.entries.push_back({std::move(file), path});
    }
    return loaded.emplace_back(bundle);
}

Ref<AssetBundle> AssetBundle::LoadFromMemory(ByteSpan bytes)
{
    return Open({bytes.begin(), bytes.end()}, "in memory");
}

Ref<AssetBundle> AssetBundle::LoadFromFile(const std::string& path)
{
    // Bundle() waits for the read. The request stays in `pending` and is cleared away by the next
    // poll.
    return LoadFromFileAsync(path)->Bundle();
}

Ref<BundleRequest> AssetBundle::LoadFromMemoryAsync(ByteSpan bytes)
{
    // A promise that is already fulfilled lets Bundle() treat bytes from memory like bytes from a
    // file.
    std::promise<std::optional<Bytes>> copy;
    copy.set_value(Bytes(bytes.begin(), bytes.end()));
    const auto request = New<BundleRequest>();
    request->_reading.reset(new BundleRequest::Reading{"in memory", copy.get_future()});
    pending.push_back({request, [request] { return request->Bundle(), true; }});
    return request;
}

Ref<BundleRequest> AssetBundle::LoadFromFileAsync(const std::string& path)
{
    const auto request = New<BundleRequest>();
    // Only the reading runs on another thread; the bundle is opened by whoever calls Bundle().
    request->_reading.reset(new BundleRequest::Reading{path, std::async(std::launch::async, Files::Read, path)});
    // `_done` is tested first because Bundle() may have been called already, and its get() leaves
    // a future that must not be waited on.
    pending.push_back({request, [request] {
                           // With a fixed frame time the run must not depend on the disk's speed.
                           if (request->_done || Time::HasFixedFrameTime() ||
                               request->_reading->bytes.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
                               request->Bundle();
                           return request->_done;
                       }});
    return request;
}

std::vector<Ref<AssetBundle>> AssetBundle::Loaded()
{
    return loaded;
}

Ref<AsyncOperation> AssetBundle::UnloadUnusedAssets()
{
    const auto sweep = New<Sweep>();
    pending.push_back({sweep, [sweep] {
                           DropUnusedAssets();
                           return sweep->done = true;
                       }});
    return sweep;
}

void AssetBundle::DropUnusedAssets()
{
    // A count of 1 is the handle in `made` itself, which is why it is taken by reference here: a
    // copy would raise the count. Entries whose object is gone are dropped as well.
    const auto isUnused = [](const auto& made) {
        const Ref<Object>& object = made.second;
        auto* top = Cast<SceneObject>(object.Get());
        return !object || (top ? Lifecycle::OutsideHandles(*top) : object->HandleCount()) == 1;
    };
    // Each round may free what the last round's assets referred to.
    for (std::size_t dropped = 1; dropped > 0;) {
        // A spent trigger in play still hears from its spawners.
        Lifecycle::DestroyUnusedTemplates(false);
        dropped = 0;
        for (const Ref<AssetBundle>& bundle : loaded)
            for (Contents::Entry& entry : bundle->_contents->entries)
                dropped += std::erase_if(entry.made, isUnused);
    }
}

Ref<Object> AssetBundle::Load(std::string_view assetName, const TypeInfo& type)
{
    // Several files may share the name, so those that give null for this type are passed over
    // until one answers.
    if (const auto named = _contents->index.find(Strings::ToLower(assetName)); named != _contents->index.end())
        for (const std::size_t index : named->second)
            if (Ref<Object> asset = _contents->Load(*this, _contents->entries[index], type))
                return asset;
    return nullptr;
}

Ref<AssetRequest> AssetBundle::LoadAsync(std::string assetName, const TypeInfo& type)
{
    const auto request = New<AssetRequest>();
    request->_bundle = this;
    request->_name = std::move(assetName);
    request->_type = &type;
    pending.push_back({request, [request] { return request->Result(), true; }});
    return request;
}

bool AssetBundle::Contains(std::string_view assetName) const
{
    return _contents->index.contains(Strings::ToLower(assetName));
}

std::vector<std::string> AssetBundle::FilePaths() const
{
    std::vector<std::string> paths;
    for (const Contents::Entry& entry : _contents->entries)
        paths.push_back(entry.file.path);
    return paths;
}

std::optional<ByteSpan> AssetBundle::ReadFile(std::string_view path) const
{
    const auto named = _contents->index.find(Strings::ToLower(path));
    // Of several files with this name the first in the bundle counts. The list has at least one
    // element, since Open creates a key only to add to it.
    return named == _contents->index.end() ? std::nullopt
                                           : std::optional(_contents->entries[named->second[0]].file.bytes);
}

const std::string& AssetBundle::BuiltName() const
{
    return _contents->name;
}

void AssetBundle::Unload(bool destroyAssets)
{
    MarkDestroyed();
    std::erase(loaded, Ref<AssetBundle>(this));
    // Empty contents take the place of the old ones, so calls on a bundle that someone still holds
    // find no files instead of a null pointer. The old ones live until the end of this function,
    // while their objects are destroyed.
    const auto contents = std::exchange(_contents, std::make_unique<Contents>());
    _contents->name = contents->name;
    if (destroyAssets)
        for (const Contents::Entry& entry : contents->entries)
            for (const auto& [loader, object] : entry.made)
                DestroyNow(object);
}

BundleRequest::BundleRequest() = default;
BundleRequest::~BundleRequest() = default;

Ref<AssetBundle> BundleRequest::Bundle()
{
    // Setting `_done` first makes later calls return the stored result, null after a failure, and
    // get() may be called only once. It blocks until the bytes are there.
    if (!std::exchange(_done, true)) {
        if (std::optional<Bytes> bytes = _reading->bytes.get())
            _bundle = AssetBundle::Open(std::move(*bytes), _reading->origin);
        else
            Log::Error("The bundle " + _reading->origin + " cannot be read");
    }
    return _bundle;
}

Ref<Object> AssetRequest::Result()
{
    if (!std::exchange(_done, true))
        _result = std::exchange(_bundle, nullptr)->Load(_name, *_type);
    return _result;
}

void AssetBundleManifest::Describe(Type<AssetBundleManifest>& type)
{
    type.Field("dependencies", &AssetBundleManifest::dependencies, TemplateOnly);
}

// Walks depth first and adds a name only after its own needs: if a needs b and c, and b needs c,
// the order for a is c, b. `seen` starts with the bundle itself and is marked before descending,
// so a cycle ends and never lists the bundle.
std::vector<std::string> AssetBundleManifest::GetAllDependencies(const std::string& bundle) const
{
    std::vector<std::string> order;
    std::set<std::string> seen{bundle};
    const auto visit = [&](const auto& self, const std::string& name) -> void {
        const std::vector<std::string>* needs = dependencies.Find(name);
        for (std::size_t i = 0; needs && i < needs->size(); ++i) {
            if (seen.insert((*needs)[i]).second) {
                self(self, (*needs)[i]);
                order.push_back((*needs)[i]);
            }
        }
    };
    visit(visit, bundle);
    return order;
}

} // namespace Engine
