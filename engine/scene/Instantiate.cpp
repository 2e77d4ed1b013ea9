/*
 * Copies object trees and single objects by walking their described members. A tree takes two
 * passes: the first makes all objects and components and notes the twin of each original, the
 * second fills the members, so a handle can be remapped to a twin anywhere in the tree.
 * InstantiateObject runs both, then places the copy and updates its activity, while TemplateCopy
 * keeps the second pass for later. The same choice of members drives the count that separates a
 * tree's handles to itself from those held outside.
 */
#include "engine/scene/Instantiate.h"

#include "engine/assets/Asset.h"
#include "engine/core/types/NamedCallback.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/TemplateCopy.h"

#include <memory>
#include <stdexcept>
#include <unordered_set>

namespace Engine {
namespace {

using Kind = ValueType::Kind;

// Used for copying and for counting handles alike, so a change here affects both. A property
// without a setter is left out because the copy could not be given its value.
bool IsCopied(const Member& member)
{
    const bool holdsValue =
        member.kind == Member::Kind::Field || (member.kind == Member::Kind::Property && member.setter);
    return holdsValue && !member.isStatic && Has(member.access, TemplateOnly) && !Has(member.access, LoadOnly);
}

/// A record belongs to whoever refers to it, and is copied along; everything else is shared or remapped.
bool IsRecord(Object& object)
{
    // A type without a create function cannot be made afresh, so handles to it stay shared.
    return object.GetType().create && !Cast<Component>(&object) && !Cast<Asset>(&object);
}

class Copier {
public:
    /// The objects and their components, with no field filled.
    Ref<SceneObject> CopyShape(SceneObject& original) { return CopyShape(original, nullptr); }

    void FillComponents()
    {
        for (const auto& [from, to] : _components)
            CopyMembers(*from, *to);
        // A loop of its own, so that no component's OnLoaded runs before all components of the
        // tree are filled.
        for (const auto& [from, to] : _components)
            to->OnLoaded();
    }

    Ref<Object> CopyAlone(Object& original)
    {
        // Noted before its members are copied, so records that refer to each other in a ring find
        // this copy instead of recursing without end.
        Ref<Object> copy = _copies[&original] = original.GetType().Create();
        CopyMembers(original, *copy);
        copy->OnLoaded();
        return copy;
    }

    Ref<Object> CounterpartOf(Object* original)
    {
        // Two handles to one record thus lead to one copy. What has no twin and is not a live
        // record comes back as it is, null included.
        if (const auto copy = _copies.find(original); copy != _copies.end())
            return copy->second;
        return original && !original->IsDestroyed() && IsRecord(*original) ? CopyAlone(*original) : original;
    }

private:
    Ref<SceneObject> CopyShape(SceneObject& original, Transform* parent)
    {
        const Transform& pose = original.GetTransform();
        Ref<SceneObject> copy = Lifecycle::Make(original.name, pose.GetType(), parent, nullptr);
        _copies[&original] = copy;
        copy->tag = original.tag;
        copy->SetLayer(original.Layer());
        copy->SetActive(original.ActiveSelf());
        Transform& transform = copy->GetTransform();
        transform.SetLocalPosition(pose.LocalPosition());
        transform.SetLocalRotation(pose.LocalRotation());
        transform.SetLocalScale(pose.LocalScale());
        for (const Ref<Component>& component : original.Components()) {
            // The transform was already made along with the object, so it is paired up rather than
            // added a second time.
            const Ref<Component> twin =
                component == &pose ? Ref<Component>(transform) : copy->AddComponent(component->GetType());
            _copies[component.Get()] = twin;
            // This order is also that of filling and of OnLoaded: an object's own components come
            // before those of its children.
            _components.emplace_back(component.Get(), twin.Get());
        }
        for (Transform* child = pose.FirstChild(); child; child = child->NextSibling())
            CopyShape(child->Owner(), &transform);
        return copy;
    }

    void CopyMembers(Object& from, Object& to)
    {
        for (const Member* member : from.GetType().AllMembers()) {
            if (!IsCopied(*member))
                continue;
            if (member->kind == Member::Kind::Field) {
                CopyValue(*member->type, member->Address(&from), member->Address(&to));
            } else {
                // A property has no address to copy into, so the value is built apart and reaches
                // the setter only with its handles remapped.
                const Any value(*member->type, nullptr);
                CopyValue(*member->type, member->Read(from).Data(), value.Data());
                member->Write(to, value);
            }
        }
    }

    void CopyValue(const ValueType& type, const void* from, void* to)
    {
        const ValueType::Container& container = type.container;
        switch (type.kind) {
        case Kind::Handle:
            *static_cast<Handle*>(to) = CounterpartOf(static_cast<const Handle*>(from)->Untyped());
            break;
        case Kind::Record:
            // The plain assignment brings over the fields that are not described; the loop then
            // replaces the described ones with proper copies, remapping their handles.
            type.assign(to, from);
            for (const Member* member : type.info().AllMembers())
                if (IsCopied(*member) && member->kind == Member::Kind::Field)
                    CopyValue(*member->type, member->Address(const_cast<void*>(from)), member->Address(to));
            break;
        case Kind::Optional:
        case Kind::Array:
        case Kind::List:
            // The new object's constructor may have filled the list already: without the reset,
            // two default entries and three copied ones would make five.
            type.Reset(to);
            for (int i = 0; i < container.count(from); ++i)
                CopyValue(type.element(), container.at(from, i), container.insert(to, i));
            break;
        case Kind::Dictionary:
            type.Reset(to);
            for (int i = 0; i < container.count(from); ++i) {
                // The key is copied before the lookup, so an entry keyed by a handle into the tree
                // is filed under the twin.
                const Any key(type.key(), nullptr);
                CopyValue(type.key(), container.keyAt(from, i), key.Data());
                CopyValue(type.element(), container.at(from, i), container.find(to, key.Data(), true));
            }
            break;
        case Kind::Callback:
            *static_cast<CallbackBase*>(to) = CopyWiring(*static_cast<const CallbackBase*>(from));
            break;
        case Kind::Event:
            if (&type.identity(to) == &type.identity(from)) // Assigning a record has made them one.
                type.Reset(to);
            // Where the identities differ, listeners that the new object already has, such as
            // those its constructor added, stay and the copied ones join them.
            for (const CallbackBase& listener : static_cast<const EventBase*>(from)->Listeners())
                static_cast<EventBase*>(to)->AddUntyped(CopyWiring(listener));
            break;
        default: type.assign(to, from);
        }
    }

    /// Only what a template wired is copied: a callback set at run time belongs to the original.
    CallbackBase CopyWiring(const CallbackBase& callback)
    {
        const auto* wired = dynamic_cast<const NamedCallback*>(callback.body.Get());
        if (!wired)
            return {};
        // The body is duplicated because changing the target on the shared one would redirect the
        // original's callback too.
        const auto copy = New<NamedCallback>(*wired);
        copy->target = CounterpartOf(wired->target.Get());
        return {copy};
    }

    std::unordered_map<Object*, Ref<Object>> _copies;
    std::vector<std::pair<Component*, Component*>> _components;
};

/// Ends a template that is instantiated by its own callbacks, before the native stack does.
class NestingGuard {
public:
    NestingGuard()
    {
        // All are refused until the outermost is over, or two copies a level would still take for ever.
        tripped = depth == Deepest || (tripped && depth > 0);
        // With 32 guards alive, the next one is refused, and so is each later attempt until depth
        // is back at 0. Throwing before the increment keeps the count balanced, since the
        // destructor of a guard that was never completed does not run.
        if (tripped)
            throw std::runtime_error("Instantiations nest too deeply: does a template make copies of itself?");
        ++depth;
    }
    NestingGuard(const NestingGuard&) = delete;
    ~NestingGuard() { --depth; }

private:
    static constexpr int Deepest = 32;
    static inline int depth = 0;
    static inline bool tripped = false;
};

/// Counts the handles that a tree's described members hold to the tree itself. A copied property must answer only a
/// handle that its own object holds: one counted twice would have a template destroyed while it is in use.
class InnerHandleCounter {
public:
    explicit InnerHandleCounter(SceneObject& top) : _top(top.GetTransform()) {}

    void VisitMembers(Object& object)
    {
        for (const Member* member : object.GetType().AllMembers())
            if (IsCopied(*member))
                Visit(*member->type, member->Read(object).Data());
    }

    int count = 0;

private:
    // A handle to a component is judged by its owner's place and adds 1 or 0. A wired callback is
    // looked through to its target, and a record is entered only once however many handles lead to
    // it, so rings of records end.
    void Visit(Object* object)
    {
        const auto* component = Cast<Component>(object);
        if (const auto* owner = component ? &component->Owner() : Cast<SceneObject>(object))
            count += owner->GetTransform().IsChildOf(_top);
        else if (const auto* wired = dynamic_cast<NamedCallback*>(object))
            Visit(wired->target.Get());
        else if (object && IsRecord(*object) && _records.insert(object).second)
            VisitMembers(*object);
    }

    void Visit(const ValueType& type, void* value)
    {
        if (type.kind == Kind::Handle) {
            Visit(static_cast<Handle*>(value)->Untyped());
        } else if (type.kind == Kind::Callback) {
            Visit(static_cast<CallbackBase*>(value)->body.Get());
        } else if (type.kind == Kind::Event) {
            for (const CallbackBase& listener : static_cast<EventBase*>(value)->Listeners())
                Visit(listener.body.Get());
        } else if (type.kind == Kind::Record) {
            for (const Member* member : type.info().AllMembers())
                if (IsCopied(*member) && member->kind == Member::Kind::Field)
                    Visit(*member->type, member->Address(value));
        } else if (type.container.count) {
            for (int i = 0; i < type.container.count(value); ++i)
                Visit(type.element(), type.container.at(value, i));
        }
    }

    const Transform& _top;
    std::unordered_set<Object*> _records;
};

} // namespace

TemplateCopy::TemplateCopy(SceneObject& original)
{
    // Shared with the function in fill because the map of twins must outlive this constructor. The
    // copier keeps plain pointers to the original's components, so these must still exist when
    // fill runs.
    const auto copier = std::make_shared<Copier>();
    top = copier->CopyShape(original);
    fill = [copier] { copier->FillComponents(); };
}

int Lifecycle::OutsideHandles(SceneObject& top)
{
    InnerHandleCounter inner(top);
    // Only the sum over the whole tree has a meaning. A component's _owner handle raises its
    // object's count and not its own, yet is taken off with the component: one that nothing else
    // holds counts 2, for the object's list and the search, and gives -1, which its object's count
    // makes up for.
    int handles = 0;
    for (const Ref<Component>& component : top.GetComponentsInChildren<Component>(Search::IncludeInactive)) {
        inner.VisitMembers(*component);
        // Less the search's own handle, and the two between the component and its object.
        handles += component->HandleCount() - 3;
        // The transform stands for its object here, so that the object's own handles are added
        // once and not once for each component.
        if (component == &component->GetTransform())
            handles += component->Owner().HandleCount() - 1;
    }
    return handles - inner.count;
}

Ref<Object> InstantiateObject(const Handle& original, const Placement& placement)
{
    if (!original)
        throw std::invalid_argument("The object to instantiate is null or destroyed");
    // Lives until the function returns, so it also covers instantiations made by callbacks that
    // the copying or the activation below sets off.
    const NestingGuard guard;
    Copier copier;
    const auto component = Cast<Component>(original);
    const Ref<SceneObject> top = component ? Ref<SceneObject>(component->Owner()) : Cast<SceneObject>(original);
    if (!top) {
        Ref<Object> copy = copier.CopyAlone(*original.Untyped());
        if (const auto asset = Cast<Asset>(copy))
            asset->name = Cast<Asset>(original)->name + "(Clone)";
        return copy;
    }

    const Ref<SceneObject> copy = copier.CopyShape(*top);
    copier.FillComponents();
    copy->name += "(Clone)";
    Transform* const parent = placement.parent ? placement.parent.Get() : nullptr;
    Lifecycle::Place(*copy, parent);
    // The world pose must follow the placing, since the local pose behind it depends on the
    // parent: under an unrotated, unscaled parent at x = 10, a world x of 12 is a local x of 2.
    if (placement.position)
        copy->GetTransform().SetPosition(*placement.position);
    if (placement.rotation)
        copy->GetTransform().SetRotation(*placement.rotation);
    // Found in the map of twins, so a component is answered with its own twin and not with the
    // object around it.
    Ref<Object> counterpart = copier.CounterpartOf(original.Untyped());
    Lifecycle::UpdateActivity(*copy);
    Lifecycle::AnnounceNewChildren(parent);
    return counterpart;
}

} // namespace Engine
