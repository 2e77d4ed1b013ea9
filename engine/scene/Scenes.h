#pragma once

#include "engine/scene/SceneObject.h"

namespace Engine {

enum class LoadSceneMode { Single, Additive };

class Scene : public Object {
public:
    static void Describe(Type<Scene>& type);

    const std::string& Name() const { return _name; }
    std::vector<Ref<SceneObject>> RootObjects() const;

private:
    friend class Scenes;
    friend class Lifecycle;

    std::string _name;
    Siblings _roots;
};

/// The loaded scenes. A scene is found by name in the loaded bundles, then as "scenes/<name>.scene.json" in the app
/// package. One that is missing or bad is logged as an error and leaves the loaded scenes as they are.
class Scenes {
public:
    static void Describe(Type<Scenes>& type);

    /// There always is one; before the first load it is empty and has no name.
    static Scene& Active();
    /// At the end of the frame. Single destroys the loaded scenes first, and replaces an earlier request of this frame.
    static Ref<AsyncOperation> Load(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    /// At the end of the frame. The last loaded scene stays.
    static Ref<AsyncOperation> Unload(const std::string& name);
    /// Only for an object at the top of its hierarchy.
    static void KeepAcrossLoads(SceneObject& object);
    static void MoveToScene(SceneObject& object, Scene& scene);
    /// In load order, then the scene of the kept objects.
    static std::vector<Ref<Scene>> All();

    /// With the new scene's name, before a Single load destroys the old scenes.
    static inline Event<const std::string&> sceneReplacing;
    static inline Event<Ref<Scene>, LoadSceneMode> sceneLoaded;
    static inline Event<Ref<Scene>> sceneUnloaded;
    static inline Event<Ref<Scene>, Ref<Scene>> activeSceneChanged;

    // For the frame loop.
    static void RunRequests();
    static void DestroyEverything();

private:
    static void LoadNow(const std::string& name, LoadSceneMode mode);
    static void UnloadNow(Scene& scene);
};

} // namespace Engine
