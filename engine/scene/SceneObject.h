#pragma once

#include "engine/scene/Transform.h"

namespace Engine {

class Scene;

/// A named node of a scene or a template, with a transform and components. It lives until it is destroyed.
class SceneObject : public Object, public ComponentQueries {
public:
    static void Describe(Type<SceneObject>& type);

    /// Active, under `parent` with a neutral local pose, or at the top of the active scene. UI objects give their own
    /// kind of transform; an object cannot change its kind later.
    static Ref<SceneObject> Create(std::string name = "", Ref<Transform> parent = nullptr,
                                   const TypeInfo& transformType = TypeOf<Transform>());
    /// The top of a template: outside every scene, so nothing under it gets a callback.
    static Ref<SceneObject> CreateTemplate(std::string name, const TypeInfo& transformType = TypeOf<Transform>());

    /// Among the active objects of the loaded scenes. `path` is a name, or names joined by "/".
    static Ref<SceneObject> Find(std::string_view path);
    static Ref<SceneObject> FindWithTag(std::string_view tag);
    /// In scene order; disabled components count.
    template <class T>
    static std::vector<Ref<T>> FindAll(Search search = Search::ActiveOnly)
    {
        return Typed<T>(FindInScenes(search, &Matches<T>));
    }
    template <class T>
    static Ref<T> FindFirst(Search search = Search::ActiveOnly)
    {
        const std::vector<Object*> found = FindInScenes(search, &Matches<T>);
        return found.empty() ? nullptr : Cast<T>(found.front());
    }

    /// Scene objects and components in memory, destroyed ones included.
    static std::size_t PartsInMemory() { return _partsInMemory; }

    SceneObject(const SceneObject&) = delete;
    ~SceneObject() override;

    Transform& GetTransform() const { return *_transform; }
    /// The object's own flag.
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    /// How often it has stopped being active in the hierarchy, which tells one use of a pooled object from the next.
    unsigned Deactivations() const { return _deactivations; }
    /// Runs the callbacks of the whole branch before it returns.
    void SetActive(bool active);
    /// Destroy has been called on it, perhaps with a delay, or its destruction has begun or is done: it goes whatever
    /// its holders do meanwhile, so a pool must neither keep it nor hand it out.
    bool IsDestroyPending() const { return _destroyAsked || _dying; }
    int Layer() const { return _layer; }
    /// 0 to 31, else it throws. Children keep theirs.
    void SetLayer(int layer);
    bool IsTemplate() const;
    /// Null for a template and for a destroyed object.
    Ref<Scene> GetScene() const;
    /// From the top of its hierarchy, for messages.
    std::string Path() const;

    /// On an active object OnCreate and OnEnable run before it returns. Throws on a destroyed object.
    template <class T>
    Ref<T> AddComponent()
    {
        Ref<T> component = New<T>();
        Attach(*component);
        return component;
    }
    Ref<Component> AddComponent(const TypeInfo& type);
    template <class T>
    Ref<T> GetOrAddComponent()
    {
        Ref<T> component = GetComponent<T>();
        return component ? component : AddComponent<T>();
    }
    /// An enabled component of it overrides a trigger callback.
    bool HearsTriggers() const { return _triggerListeners > 0; }
    /// An enabled component of it overrides `OnTriggerStay`.
    bool HearsTriggerStay() const { return _stayListeners > 0; }
    /// An enabled component of it hears triggers and its class meets triggers that no body carries.
    bool MeetsTriggers() const { return _meetingListeners > 0; }
    /// The transform first. Walk it by index if a callback may run meanwhile.
    const std::vector<Ref<Component>>& Components() const { return _components; }

    /// Calls a described method on each component that has it, here only or on every active object below too.
    void SendMessage(std::string_view method, const Any& argument = {});
    void BroadcastMessage(std::string_view method, const Any& argument = {});

    std::string name;
    std::string tag;

    bool BelongsToAScene() const override { return true; }

protected:
    void TearDown() override;
    void FreeParts() override;

private:
    friend class Lifecycle;
    friend class Transform;
    friend class Component;
    friend void Destroy(const Handle& object, float delay);

    SceneObject();
    void Attach(Component& component);
    static std::vector<Object*> FindInScenes(Search search, Filter filter);

    static inline std::size_t _partsInMemory = 0;

    Ref<Transform> _transform;
    std::vector<Ref<Component>> _components;
    Scene* _scene = nullptr; ///< Of a top object only.
    int _layer = 0;
    unsigned _deactivations = 0;
    int _triggerListeners = 0; ///< Its running components whose class overrides a trigger callback.
    int _stayListeners = 0;    ///< Those of them that override `OnTriggerStay`.
    int _meetingListeners = 0; ///< Those of them whose class meets triggers that no body carries.
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _dying = false;
    bool _destroyAsked = false; ///< Destroy was called on it, which nothing takes back.
};

inline SceneObject& Component::Owner() const
{
    return *_owner;
}
inline Transform& Component::GetTransform() const
{
    return Owner().GetTransform();
}
inline const std::string& Component::Name() const
{
    return Owner().name;
}

namespace Layers {
inline constexpr int Default = 0;
inline constexpr int UI = 5;
inline constexpr int Count = 32;
inline constexpr int Everything = -1; ///< As a mask.

constexpr int Mask(int layer)
{
    return static_cast<int>(1u << (layer & 31));
}
} // namespace Layers

} // namespace Engine
