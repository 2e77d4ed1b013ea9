/*
 * Carries out the hierarchy searches that scene objects and components share, and the parts of a
 * component's life that are more than plain accessors. Both searches run through one recursive
 * walk whose visitor decides when to stop, so they meet the components in the same order. Changes
 * to the enabled flag and teardown go on to Lifecycle, while sequences are started on, and stopped
 * through, the component that holds them.
 */
#include "engine/scene/Component.h"

#include "engine/core/Log.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/ScriptQueries.h"
#include "engine/scene/SequenceState.h"

namespace Engine {
namespace {

using Scope = ComponentQueries::Scope;

/// Gives each component in scope to `visit` until that answers true.
template <class Visit>
bool Walk(const SceneObject& object, Scope scope, Search search, const Visit& visit)
{
    for (const Ref<Component>& component : object.Components())
        if (visit(*component))
            return true;
    // Activity is tested on the way to another object, never on the one just visited, so the
    // starting object needs no special case.
    const bool all = search == Search::IncludeInactive;
    if (scope == Scope::Children) {
        // An inactive child cuts off its whole subtree, so testing each child's own flag is enough
        // on the way down.
        for (Transform* child = object.GetTransform().FirstChild(); child; child = child->NextSibling())
            if ((all || child->Owner().ActiveSelf()) && Walk(child->Owner(), scope, search, visit))
                return true;
    } else if (scope == Scope::Parents) {
        // Each ancestor is walked with Scope::Self, or it would climb again and be visited
        // repeatedly. One that does not count is skipped, but the climb goes on above it.
        for (Ref<Transform> parent = object.GetTransform().Parent(); parent; parent = parent->Parent()) {
            const SceneObject& above = parent->Owner();
            const bool counts = all || above.ActiveInHierarchy() || (above.ActiveSelf() && above.IsTemplate());
            if (counts && Walk(above, Scope::Self, search, visit))
                return true;
        }
    }
    return false;
}

} // namespace

Object* ComponentQueries::FindOne(Scope scope, Search search, Filter filter) const
{
    Object* found = nullptr;
    // The assignment yields the component's address, which is never null, so the first match ends
    // the walk.
    if (_searchRoot)
        Walk(*_searchRoot, scope, search,
             [&](Component& component) { return filter(component) && (found = &component); });
    return found;
}

std::vector<Object*> ComponentQueries::FindEvery(Scope scope, Search search, Filter filter) const
{
    std::vector<Object*> found;
    if (_searchRoot) {
        Walk(*_searchRoot, scope, search, [&](Component& component) {
            if (filter(component))
                found.push_back(&component);
            return false;
        });
    }
    return found;
}

ENGINE_TYPE(Component);

void Component::Describe(Type<Component>& type)
{
    type.Property("enabled", &Component::Enabled, &Component::SetEnabled, ScriptAndTemplate)
        .Property("isActiveAndEnabled", &Component::IsActiveAndEnabled)
        .Property("sceneObject", &Component::Owner)
        .Property("transform", &Component::GetTransform)
        .Property("name", &Component::Name,
                  [](Component& self, std::string name) { self.Owner().name = std::move(name); })
        .Property(
            "tag", [](Component& self) { return self.Owner().tag; },
            [](Component& self, std::string tag) { self.Owner().tag = std::move(tag); })
        .Method("StartSequence", &Component::StartSequence)
        .Method("StopSequence", [](Component&, const Sequence& sequence) { sequence.Stop(); })
        .Method("StopAllSequences", &Component::StopAllSequences);
    Detail::DescribeQueries(type);
}

Component::Component()
{
    ++SceneObject::_partsInMemory;
}

Component::~Component()
{
    --SceneObject::_partsInMemory;
}

void Component::SetEnabled(bool enabled)
{
    // Before creation only the flag changes, and setting the value it already has does nothing.
    if (std::exchange(_enabled, enabled) != enabled && _created)
        Lifecycle::Reconcile(*this);
}

Sequence Component::StartSequence(Sequence sequence)
{
    if (!sequence)
        return sequence;
    // The owner can still be active while this component is being destroyed, hence the second
    // test.
    if (Owner().ActiveInHierarchy() && !_dying) {
        sequence._state->Start(*this);
    } else {
        Log::Warning("A sequence of " + GetType().name + " cannot start: '" + Name() + "' is inactive");
        sequence.Stop();
    }
    return sequence;
}

void Component::StopAllSequences()
{
    // Ends only because stopping a sequence takes it out of the list; reading the back afresh each
    // time allows for such changes.
    while (!_sequences.empty())
        _sequences.back()->Stop();
}

void Component::TearDown()
{
    Lifecycle::Destroy(*this);
}

bool Component::KeepsWhenDestroyed(const Object& other) const
{
    // Not itself: a transform that held itself would never go.
    return &other != this && !_owner.IsNull() && (&other == _owner.Get() || &other == _owner->_transform.Get());
}

} // namespace Engine
