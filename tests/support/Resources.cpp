/*
 * Builds resource packages from the files that tests hand over, writes them to the resource folder
 * and mounts them on the one ResourceManager. Bundles pile up in `provided` from call to call, so
 * each call builds and mounts every package again, until an engine reset empties the map.
 */
#include "tests/support/Resources.h"

#include "content/publishing/ContentBuilder.h"
#include "engine/core/Files.h"
#include "engine/scene/Scenes.h"
#include "foundation/config/AppConst.h"

namespace Testing {
namespace {

std::map<std::string, std::vector<Publishing::Bundle>> provided;
const Engine::ResetHook reset([] { provided.clear(); });

} // namespace

Ref<ResourceManager> ProvideBundles(const std::map<std::string, EngineTest::Files>& bundles)
{
    for (const auto& [name, files] : bundles) {
        // The package is what stands before the last slash: "lang/de/data" goes into "lang/de".
        Publishing::Bundle& bundle = provided[name.substr(0, name.rfind('/'))].emplace_back(name);
        for (const auto& [path, contents] : files)
            bundle.files.push_back({path, {contents.begin(), contents.end()}});
    }

    AppConst::Prepare();
    AppConst::resourceMode = 1;
    AppConst::encryptRes = 1;
    if (!AppConst::UpdatableResource())
        AppConst::versionHost = AppConst::updateHost = "http://127.0.0.1:1";
    for (const auto& [name, bytes] : Publishing::BuildPackages(provided))
        Engine::Files::Replace(AppConst::resourcesPath + name, bytes);

    if (ResourceManager::instance)
        ResourceManager::instance->UnloadAssetBundle("assetbundle");
    else
        Engine::Scenes::KeepAcrossLoads(EngineTest::Make<ResourceManager>("ResourceManager")->Owner());
    const Ref<ResourceManager> manager = ResourceManager::instance;
    manager->OnInit();
    for (const auto& [package, contents] : provided) {
        // An earlier call may have mounted this package with fewer bundles.
        manager->Unmount(package);
        manager->Mount(package);
    }
    return manager;
}

Ref<ResourceManager> ProvideResources(const EngineTest::Files& files)
{
    // The number of packages so far keeps the names apart: "fixture0/assets" comes first, then
    // "fixture1/assets".
    return ProvideBundles({{"fixture" + std::to_string(provided.size()) + "/assets", files}});
}

} // namespace Testing
