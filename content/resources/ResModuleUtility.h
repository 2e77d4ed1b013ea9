#pragma once

#include "engine/Engine.h"

namespace Engine {
class Font;
class Material;
class Shader;
class Sprite;
class Texture;
} // namespace Engine

/// Loads resources for the module named after its object, and keeps that module referenced while it lives. Instances
/// of one template so share a module, whose bundles go with the last of them.
/// A load that fails answers null; `isTry` keeps a missing key out of the log.
class ResModuleUtility : public Engine::Component {
public:
    static void Describe(Engine::Type<ResModuleUtility>& type);

    Ref<Engine::Texture> LoadTexture(const std::string& reskeyname, bool isTry = false);
    Ref<Engine::Sprite> LoadSprite(const std::string& reskeyname, bool isTry = false);
    /// The template, or a new instance named after the key.
    Ref<Engine::SceneObject> LoadPrefab(const std::string& reskeyname, bool instantiate = false, bool isTry = false);
    Ref<Object> LoadObject(const std::string& reskeyname, bool isTry = false);
    Ref<Engine::Material> LoadMaterial(const std::string& reskeyname, bool isTry = false);
    Ref<Engine::Shader> LoadShader(const std::string& reskeyname, bool isTry = false);
    Ref<Engine::Font> LoadFont(const std::string& reskeyname, bool isTry = false);

    /// Loads a template as its own module. An instance gets a ResModuleUtility if it has none; a template without one
    /// is refused unless `isTry`.
    static Ref<Engine::SceneObject> LoadPrefabWithRMU(const std::string& assetName, bool instantiate = false,
                                                      bool isTry = false);
    /// As the manager's, after a full Lua collection.
    static void UnloadUnused(Engine::Callback<void(float)> callBack = {}, Engine::Action finishDone = {});
    static int PreLoadCount();
    static void AddPreLoadAsset(const std::string& reskeyname, int resType);
    static int StartPreLoad(Engine::Callback<void(int)> refreshDone, Engine::Action finishDone, bool autoClearPreList);
    static void ClearPreList();

    std::string moduleName;

private:
    void OnCreate() override;
    void OnDestroy() override;
};
