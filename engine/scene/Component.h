#pragma once

#include "engine/core/types/TypeInfo.h"
#include "engine/scene/Sequence.h"

namespace Engine {

class Collider;
class SceneObject;
class Transform;

/// The order key of engine components that must be ready before the game's components beside them.
inline constexpr int EngineOrder = -1000;

/// Which objects a search of the hierarchy looks at. The object that is asked always counts, and so does every
/// object of a template whose own flags are active.
enum class Search { ActiveOnly, IncludeInactive };

/// Searches by class or interface, shared by scene objects and components. Searches go depth first, the object
/// itself first; disabled components are found, destroyed ones are not.
class ComponentQueries {
public:
    using Filter = bool (*)(Component&);
    enum class Scope { Self, Children, Parents };

    template <class T>
    Ref<T> GetComponent() const
    {
        return Cast<T>(FindOne(Scope::Self, Search::ActiveOnly, &Matches<T>));
    }
    template <class T>
    Ref<T> GetComponentInChildren(Search search = Search::ActiveOnly) const
    {
        return Cast<T>(FindOne(Scope::Children, search, &Matches<T>));
    }
    template <class T>
    Ref<T> GetComponentInParent(Search search = Search::ActiveOnly) const
    {
        return Cast<T>(FindOne(Scope::Parents, search, &Matches<T>));
    }
    template <class T>
    std::vector<Ref<T>> GetComponents() const
    {
        return Typed<T>(FindEvery(Scope::Self, Search::ActiveOnly, &Matches<T>));
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(Search search = Search::ActiveOnly) const
    {
        return Typed<T>(FindEvery(Scope::Children, search, &Matches<T>));
    }
    /// Nearest first.
    template <class T>
    std::vector<Ref<T>> GetComponentsInParent(Search search = Search::ActiveOnly) const
    {
        return Typed<T>(FindEvery(Scope::Parents, search, &Matches<T>));
    }

protected:
    ~ComponentQueries() = default;

    template <class T>
    static bool Matches(Component& component);
    template <class T>
    static std::vector<Ref<T>> Typed(const std::vector<Object*>& found)
    {
        std::vector<Ref<T>> typed;
        typed.reserve(found.size());
        for (Object* object : found)
            typed.emplace_back(Cast<T>(object));
        return typed;
    }

    /// The object that searches start from.
    SceneObject* _searchRoot = nullptr;

private:
    Object* FindOne(Scope scope, Search search, Filter filter) const;
    std::vector<Object*> FindEvery(Scope scope, Search search, Filter filter) const;
};

/// Behaviour attached to a scene object. Made with SceneObject::AddComponent; its constructor must not use its owner.
class Component : public Object, public ComponentQueries {
public:
    static void Describe(Type<Component>& type);

    Component();
    Component(const Component&) = delete;
    ~Component() override;

    /// Both stay usable after destruction.
    SceneObject& Owner() const;
    Transform& GetTransform() const;
    /// The owner's name.
    const std::string& Name() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// From just before OnEnable until just before OnDisable.
    bool IsActiveAndEnabled() const { return _running; }
    /// From just before OnCreate on.
    bool IsCreated() const { return _created; }

    /// Runs it up to its first wait. It ends when this component is destroyed or its object deactivated, not when the
    /// component is disabled. On an inactive object nothing starts, and a warning is logged.
    Sequence StartSequence(Sequence sequence);
    void StopAllSequences();

    // The callbacks. Only the engine calls them; an exception ends the callback and is logged.

    /// Once, when the object is first active, whether or not the component is enabled.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// Once, before the component's first frame.
    virtual void OnStart() {}
    virtual void OnPhysicsStep() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnDisable() {}
    /// Only if OnCreate ran. Handles to the object still test as live.
    virtual void OnDestroy() {}
    virtual void OnPause(bool) {}
    virtual void OnFocus(bool) {}
    virtual void OnQuit() {}
    /// The object or one of its ancestors has a new parent. Only if OnCreate ran.
    virtual void OnParentChanged() {}
    /// A direct child was added, removed or moved. Only if OnCreate ran.
    virtual void OnChildrenChanged() {}
    /// The object is on another layer. Only if OnCreate ran.
    virtual void OnLayerChanged() {}
    /// Every frame while debug lines are on.
    virtual void OnDebugDraw() {}

    /// Its scene object and transform, which the shortcuts and Owner need.
    bool KeepsWhenDestroyed(const Object& other) const override;
    bool BelongsToAScene() const override { return true; }

protected:
    void TearDown() override;

private:
    friend class SceneObject;
    friend class SequenceState;
    friend class Lifecycle;

    /// The object has come to hear trigger callbacks, or has ceased to. Only if OnCreate ran.
    virtual void OnHearingChanged() {}

    Ref<SceneObject> _owner;
    std::vector<Ref<SequenceState>> _sequences;
    int _phaseSlots[3] = {-1, -1, -1};
    bool _enabled = true;
    bool _created = false;
    bool _running = false;
    bool _started = false;
    bool _dying = false;
};

template <class T>
bool ComponentQueries::Matches(Component& component)
{
    return Cast<T>(&component) != nullptr;
}

} // namespace Engine
