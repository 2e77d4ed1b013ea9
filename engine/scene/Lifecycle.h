#pragma once

#include "engine/scene/Scenes.h"

namespace Engine {

/// Keeps the components' callbacks in step with the hierarchy. For the engine's core only.
///
/// Any callback may change anything, so each step first sets the flags of a whole branch and then brings one component
/// at a time in line with whatever the flags say by then.
class Lifecycle {
public:
    /// An object under `parent`, or else at the top of `scene`, or else a template's top. No callback runs.
    static Ref<SceneObject> Make(std::string name, const TypeInfo& transformType, Transform* parent, Scene* scene);
    /// Moves a branch likewise, without callbacks, and recomputes nothing.
    static void Move(SceneObject& object, Transform* parent, Scene* scene);
    /// Takes a finished copy out of the templates. Call UpdateActivity when it is where it belongs.
    static void Place(SceneObject& copy, Transform* parent);

    static void UpdateActivity(SceneObject& object);
    /// All the objects of a scene as one batch.
    static void UpdateActivity(Scene& scene);
    static void Reconcile(Component& component);
    static void AnnounceNewParent(SceneObject& object);
    static void AnnounceNewChildren(Transform* parent);

    static void Destroy(SceneObject& object);
    static void Destroy(Component& component);
    static void DestroyRoots(Scene& scene);
    static void DestroyDue();
    static void DestroyEveryTemplate();
    /// With `sceneUnloaded`, the spent objects that work on when destroyed let go as well: see ReleaseDestroyed.
    static void DestroyUnusedTemplates(bool sceneUnloaded);
    /// How many handles to the template's objects and components are held outside it.
    static int OutsideHandles(SceneObject& top);

    static void RunStarts();
    static void RunPhysicsStep();
    static void RunFrame();
    static void RunLateFrame();
    /// For every created component on an active object.
    static void ForEachCreated(const std::function<void(Component&)>& callback);

private:
    class Batch;
    class PhaseList;

    static PhaseList& Phase(int index);
    static void JoinPhases(Component& component);
    static void CountListener(Component& component, bool running);
    static void Propagate(SceneObject& object, Batch& changed);
    static void CollectCreated(const SceneObject& object, Batch& batch);
    static void TellDestroyed(Component& component);
    static void TellDestroyed(SceneObject& object);
    static void Bury(SceneObject& object);
};

} // namespace Engine
