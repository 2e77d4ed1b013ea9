/*
 * Ties an object's loads to a module in the one ResourceManager. OnCreate derives the module name
 * and takes a reference on it, the load methods pass that name with every request, and OnDestroy
 * gives the reference back. The static methods need no component: they pass to the manager
 * directly, and LoadPrefabWithRMU uses the key itself as the module.
 */
#include "content/resources/ResModuleUtility.h"

#include "content/resources/ResourceManager.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/text/Font.h"
#include "foundation/lua/LuaManager.h"

using Engine::SceneObject;

namespace {

// Needs a live manager. OnCreate and OnDestroy test the instance before they come here; the load
// and preload methods rely on it being set.
ResourceManager& Manager()
{
    return *ResourceManager::instance;
}

// The original must not be null, which both callers check. The copy is renamed only once
// Instantiate has returned, so code that runs inside Instantiate still sees the name the engine
// gave.
Ref<SceneObject> InstantiateAs(const Ref<SceneObject>& original, const std::string& name)
{
    const Ref<SceneObject> object = Engine::Instantiate(original);
    object->name = name;
    return object;
}

} // namespace

ENGINE_TYPE(ResModuleUtility, Engine::Component);

// Defaults fills the trailing parameters and has to agree with the default arguments in the
// header. StartPreLoad has none, so its callers give all three.
void ResModuleUtility::Describe(Engine::Type<ResModuleUtility>& type)
{
    using Engine::Defaults;
    // Before the components beside it, which load through it when they are created.
    type.Order(Engine::EngineOrder)
        .Field("moduleName", &ResModuleUtility::moduleName)
        .Method("LoadTexture", &ResModuleUtility::LoadTexture, Defaults(false))
        .Method("LoadSprite", &ResModuleUtility::LoadSprite, Defaults(false))
        .Method("LoadPrefab", &ResModuleUtility::LoadPrefab, Defaults(false, false))
        .Method("LoadObject", &ResModuleUtility::LoadObject, Defaults(false))
        .Method("LoadMaterial", &ResModuleUtility::LoadMaterial, Defaults(false))
        .Method("LoadShader", &ResModuleUtility::LoadShader, Defaults(false))
        .Method("LoadFont", &ResModuleUtility::LoadFont, Defaults(false))
        .StaticMethod("LoadPrefabWithRMU", &LoadPrefabWithRMU, Defaults(false, false))
        .StaticMethod("UnloadUnused", &UnloadUnused, Defaults(Engine::Callback<void(float)>(), Engine::Action()))
        .StaticMethod("PreLoadCount", &PreLoadCount)
        .StaticMethod("AddPreLoadAsset", &AddPreLoadAsset)
        .StaticMethod("StartPreLoad", &StartPreLoad)
        .StaticMethod("ClearPreList", &ClearPreList);
}

// Overwrites whatever moduleName held. An object named "Shop (Clone)" becomes "Shop " and then
// "Shop", so copies and their template come to one module name.
void ResModuleUtility::OnCreate()
{
    moduleName = Engine::Strings::Replace(Name(), "(Clone)", "");
    // For a name that is empty or all spaces the search gives npos, and npos + 1 wraps to 0, so
    // the whole string is erased.
    moduleName.erase(moduleName.find_last_not_of(' ') + 1);
    if (ResourceManager::instance)
        Manager().AddModuleRef(moduleName);
}

// Releases by the name stored in OnCreate. If moduleName were changed in between, another module
// would lose a reference. The manager may already be gone when the object is destroyed.
void ResModuleUtility::OnDestroy()
{
    if (ResourceManager::instance)
        Manager().DelModuleRef(moduleName);
}

// Textures are looked up under the sprite type, as LoadSprite does; only the requested asset class
// differs.
Ref<Engine::Texture> ResModuleUtility::LoadTexture(const std::string& reskeyname, bool isTry)
{
    return Manager().LoadAsset<Engine::Texture>(reskeyname, ResType::Sprite, moduleName, isTry);
}

Ref<Engine::Sprite> ResModuleUtility::LoadSprite(const std::string& reskeyname, bool isTry)
{
    return Manager().LoadAsset<Engine::Sprite>(reskeyname, ResType::Sprite, moduleName, isTry);
}

Ref<SceneObject> ResModuleUtility::LoadPrefab(const std::string& reskeyname, bool instantiate, bool isTry)
{
    const Ref<SceneObject> original = Manager().LoadAsset<SceneObject>(reskeyname, ResType::Prefab, moduleName, isTry);
    // The instance is recorded under this component's module, not one of its own, so its bundle is
    // held by this object's reference.
    return original && instantiate ? InstantiateAs(original, reskeyname) : original;
}

Ref<Engine::Object> ResModuleUtility::LoadObject(const std::string& reskeyname, bool isTry)
{
    return Manager().LoadAsset<Object>(reskeyname, ResType::Object, moduleName, isTry);
}

Ref<Engine::Material> ResModuleUtility::LoadMaterial(const std::string& reskeyname, bool isTry)
{
    return Manager().LoadMaterial(reskeyname, moduleName, isTry);
}

// Shaders and fonts have their keys in the object map, like LoadObject.
Ref<Engine::Shader> ResModuleUtility::LoadShader(const std::string& reskeyname, bool isTry)
{
    return Manager().LoadAsset<Engine::Shader>(reskeyname, ResType::Object, moduleName, isTry);
}

Ref<Engine::Font> ResModuleUtility::LoadFont(const std::string& reskeyname, bool isTry)
{
    return Manager().LoadAsset<Engine::Font>(reskeyname, ResType::Object, moduleName, isTry);
}

Ref<SceneObject> ResModuleUtility::LoadPrefabWithRMU(const std::string& assetName, bool instantiate, bool isTry)
{
    const Ref<SceneObject> original = Manager().LoadAsset<SceneObject>(assetName, ResType::Prefab, assetName, isTry);
    if (!original)
        return nullptr;
    if (instantiate) {
        const Ref<SceneObject> object = InstantiateAs(original, assetName);
        // InstantiateAs has set the name by now, so a component added here takes its reference on
        // the same module that the load was recorded under.
        object->GetOrAddComponent<ResModuleUtility>();
        return object;
    }
    // A bare template is handed out only if its copies will reference the module themselves, or if
    // the caller passed isTry.
    if (isTry || original->GetComponent<ResModuleUtility>())
        return original;
    Engine::Log::Error(
        Engine::Strings::Format("<ResourceManager> 需要在预制体{0}上挂载ResModuleUtility脚本！", assetName));
    return nullptr;
}

void ResModuleUtility::UnloadUnused(Engine::Callback<void(float)> callBack, Engine::Action finishDone)
{
    // Lua goes first, so that objects only dead Lua values still refer to can be found unused by
    // the manager.
    if (LuaManager::instance && LuaManager::instance->lua())
        LuaManager::instance->LuaGC();
    Manager().UnloadUnused(callBack, finishDone);
}

// The preload methods work on the manager's single list, shared by all callers and tied to no
// component's module.
int ResModuleUtility::PreLoadCount()
{
    return Manager().PreLoadCount();
}

void ResModuleUtility::AddPreLoadAsset(const std::string& reskeyname, int resType)
{
    Manager().AddPreLoadAsset(reskeyname, resType);
}

int ResModuleUtility::StartPreLoad(Engine::Callback<void(int)> refreshDone, Engine::Action finishDone,
                                   bool autoClearPreList)
{
    return Manager().StartPreLoad(refreshDone, finishDone, autoClearPreList);
}

void ResModuleUtility::ClearPreList()
{
    Manager().ClearPreList();
}
