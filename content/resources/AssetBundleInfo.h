#pragma once

#include "engine/assets/AssetBundle.h"

/// The resource manager's record of a bundle that is loaded or on its way.
class AssetBundleInfo : public Engine::Object {
public:
    explicit AssetBundleInfo(std::string name) : name(std::move(name)) {}

    /// False when the module was recorded before.
    bool RecordModule(const std::string& moduleName)
    {
        if (moduleList.Contains(moduleName))
            return false;
        moduleList.Add(moduleName);
        return true;
    }

    const std::string name; ///< Lower case.
    Ref<Engine::AssetBundle> assetBundle;
    Ref<Engine::BundleRequest> request;                   ///< While an asynchronous load runs.
    std::optional<std::vector<std::string>> dependencies; ///< Of every level; none until first asked for.
    List<std::string> moduleList;
};
