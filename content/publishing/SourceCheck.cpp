/*
 * Tries out a source in memory: it builds and loads the bundles, creates and at once destroys what
 * their JSON files describe, and compiles the scripts. The scenes and the packages' bundles are
 * loaded as one set, the update screen as another. There is no result to look at; a bad file shows
 * itself by an exception.
 */
#include "content/publishing/SourceCheck.h"

#include "content/packages/PakPackage.h"
#include "content/sync/SpecialFiles.h"
#include "engine/assets/Json.h"
#include "engine/script/LuaState.h"
#include "foundation/utilities/ScopeExit.h"

namespace Publishing {
namespace {

using Engine::AssetBundle;

// Templates and scenes are told by their endings before the stated type is looked at. A JSON file
// that states no type is taken as plain data and passes unchecked.
void CheckFile(const AssetBundle::File& file, const Ref<AssetBundle>& bundle)
{
    const std::string_view text = Engine::AsText(file.bytes);
    const std::string name = bundle->name + ":" + file.path;
    if (file.path.ends_with(".template.json"))
        Engine::DestroyNow(Engine::Json::LoadTemplate(text, name, bundle));
    else if (file.path.ends_with(".scene.json"))
        Engine::DestroyNow(Engine::Json::LoadScene(text, name, bundle));
    else if (!DescribedTypeOf(file).empty())
        Engine::DestroyNow(Engine::Json::LoadObject(text, name, bundle));
}

/// All are loaded first, as their files may refer to each other.
void CheckBundles(const std::vector<const Bundle*>& bundles)
{
    std::vector<Ref<AssetBundle>> loaded;
    // This also runs when a check throws. It is declared after the vector and so runs while the
    // vector still exists.
    const ScopeExit unload([&] {
        for (const Ref<AssetBundle>& bundle : loaded)
            bundle->Unload(true);
    });
    for (const Bundle* bundle : bundles)
        loaded.push_back(AssetBundle::LoadFromMemory(AssetBundle::Build(bundle->name, bundle->files)));
    // Both vectors have the same order, so an index leads from a bundle's source files to its
    // loaded form.
    for (std::size_t i = 0; i < bundles.size(); ++i)
        for (const AssetBundle::File& file : bundles[i]->files)
            CheckFile(file, loaded[i]);
}

/// Named as the app names them, so that the author finds the file.
void CheckScripts(const std::filesystem::path& root)
{
    const Ref<Engine::LuaState> lua = New<Engine::LuaState>();
    const ScopeExit close([&] { lua->Close(); });
    const auto compile = [&](const std::string& name, const std::string& path) {
        if (IsScript(name))
            lua->Compile(Engine::AsText(ReadFile(path)), "@" + ScriptPathOf(root, path));
    };
    Tessar::PakPackage::IncludeDir(root / SpecialFiles::Scripts, "", compile);
}

} // namespace

void CheckSource(const SourceFolder& source)
{
    std::vector<const Bundle*> bundles{&source.scenes};
    for (const auto& [name, package] : source.packages)
        for (const Bundle& bundle : package)
            bundles.push_back(&bundle);
    // These bundles are unloaded again when the call returns, so the update screen cannot lean on
    // them in its own check.
    CheckBundles(bundles);
    // It is shown before any package is mounted.
    CheckBundles({&source.updateScreen});
    CheckScripts(source.root);
}

} // namespace Publishing
