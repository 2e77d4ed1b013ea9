/*
 * Drives components through creation, enabling, start, per-frame calls, disabling and destruction
 * as objects move, switch on and off, or die. A change first rewrites the active flags of a whole
 * branch, collecting the touched components in a Batch. Reconcile then compares each one's flags
 * with what it has already been told and makes the calls that are due. Running components wait in
 * `waitingToStart` until RunStarts moves them to the phase lists that the per-frame passes walk.
 * Destruction disables a branch, tells it, then takes it apart from the leaves up.
 */
#include "engine/scene/Lifecycle.h"

#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/scene/SequenceState.h"

#include <array>
#include <stdexcept>

namespace Engine {
namespace {

struct Ordered {
    Component* component;
    int order;
};

/// Stable, and without allocation for the nearly sorted lists of a running game.
void SortByOrder(std::span<Ordered> entries)
{
    // An entry below its predecessor is rotated back behind the last one whose order is not
    // greater, so equals keep their sequence. With orders 0, 5, 5, 0 the last entry goes to index
    // 1, giving 0, 0, 5, 5. A sorted list costs one comparison per entry.
    for (auto entry = entries.begin(); entry != entries.end(); ++entry)
        if (entry != entries.begin() && entry->order < entry[-1].order)
            std::rotate(std::ranges::upper_bound(entries.begin(), entry, entry->order, {}, &Ordered::order), entry,
                        entry + 1);
}

struct Doomed {
    Handle object;
    double due;
};

// Top objects with neither parent nor scene. Propagate finds them not placed, so nothing below
// them becomes active.
Siblings templates;
std::vector<Ref<Component>> waitingToStart;
std::vector<Doomed> doomed;

const ResetHook reset([] {
    waitingToStart.clear();
    doomed.clear();
});

} // namespace

/// Components to call, in order. Batches nest on one stack, so activating a pooled object allocates nothing.
class Lifecycle::Batch {
public:
    Batch() = default;
    Batch(const Batch&) = delete;
    // Cuts the shared stack back to where this batch began, so batches must end in the reverse
    // order of their creation.
    ~Batch() { stack.resize(_first); }

    void Add(Component& component) { stack.push_back({&component, component.GetType().Order()}); }

    template <class Function>
    void Run(Function function)
    {
        SortByOrder(std::span(stack).subspan(_first));
        // The end is fixed before the first call, and entries are read by index: a nested batch
        // pushes above this one and may reallocate the stack.
        for (std::size_t i = _first, end = stack.size(); i < end; ++i)
            function(*stack[i].component);
    }

private:
    static inline std::vector<Ordered> stack;
    std::size_t _first = stack.size();
};

/// The started and enabled components that use one per-frame callback. Leaving makes a hole until the next pass.
class Lifecycle::PhaseList {
public:
    explicit PhaseList(int index) : _index(index) {}

    void Join(Component& component)
    {
        const int order = component.GetType().Order();
        // Appending keeps the list sorted when the new order is not below the last one. Joining
        // with order 0 behind order 5 leaves it to the next pass to sort. A hole keeps its order,
        // so the comparison holds there too.
        _tidy = _tidy && (_entries.empty() || _entries.back().order <= order);
        component._phaseSlots[_index] = static_cast<int>(_entries.size());
        _entries.push_back({&component, order});
    }

    void Leave(Component& component)
    {
        // The slot doubles as the membership mark: -1 means not in this list, so leaving twice
        // does nothing. Entries aren't moved here, because a pass may be walking them.
        if (const int slot = std::exchange(component._phaseSlots[_index], -1); slot >= 0) {
            _entries[slot].component = nullptr;
            _tidy = false;
        }
    }

    /// One that joins during the pass waits for the next.
    void Run(void (Component::*callback)())
    {
        // The flag is set back before any callback runs, so a join or leave during the pass can
        // clear it again for the next one. Sorting moves entries, hence every slot number is
        // rewritten; a stale one would make Leave blank another component's entry.
        if (!std::exchange(_tidy, true)) {
            std::erase_if(_entries, [](const Ordered& entry) { return !entry.component; });
            SortByOrder(_entries);
            for (std::size_t slot = 0; slot < _entries.size(); ++slot)
                _entries[slot].component->_phaseSlots[_index] = static_cast<int>(slot);
        }
        for (std::size_t slot = 0, end = _entries.size(); slot < end; ++slot) {
            if (slot + LookAhead < end)
                Prefetch(_entries[slot + LookAhead].component);
            // Read at its turn, since an earlier callback in this pass may have made it a hole.
            if (Component* component = _entries[slot].component)
                Guarded([&] { (component->*callback)(); });
        }
    }

private:
    static constexpr std::size_t LookAhead = 8;

    /// Components lie scattered over the heap, where the processor cannot guess the next. Harmless for a hole.
    static void Prefetch(const Component* component)
    {
        // Fetches 5 lines of 64 bytes, the 320 bytes from the component's address on. The sums are
        // done on integers because the pointer may be null.
        constexpr std::uintptr_t CacheLine = 64, Lines = 5;
        for (std::uintptr_t line = 0; line < Lines; ++line)
            __builtin_prefetch(
                reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(component) + line * CacheLine));
    }

    std::vector<Ordered> _entries;
    int _index;
    bool _tidy = true;
};

constexpr int PhaseCount = 3;

Lifecycle::PhaseList& Lifecycle::Phase(int index)
{
    static PhaseList lists[PhaseCount] = {PhaseList(0), PhaseList(1), PhaseList(2)};
    return lists[index];
}

// Bit n of the type's `phases` stands for list n: with bits 0 and 2 set, a component joins the
// physics step and the late frame but not the frame.
void Lifecycle::JoinPhases(Component& component)
{
    for (int phase = 0; phase < PhaseCount; ++phase)
        if (component.GetType().phases & (1u << phase))
            Phase(phase).Join(component);
}

/// Tells the object's components when its first listener, its first listener for stay or its first that meets triggers
/// starts, or its last one stops, so that its colliders can be filed where their pairs are looked for.
void Lifecycle::CountListener(Component& component, bool running)
{
    const TypeInfo& type = component.GetType();
    if (!(type.phases & UsesTriggers))
        return;
    SceneObject& owner = component.Owner();
    const int step = running ? 1 : -1;
    const auto hearing = [&] {
        return std::array{owner.HearsTriggers(), owner.HearsTriggerStay(), owner.MeetsTriggers()};
    };
    // Compares yes-or-no answers rather than counts. Going from one listener to two changes no
    // answer and tells nobody; going from one to none does. Reconcile calls this once per change
    // of `_running`, which keeps the counts balanced.
    const auto before = hearing();
    owner._triggerListeners += step;
    if (type.phases & UsesTriggerStay)
        owner._stayListeners += step;
    if (type.MeetsTriggers())
        owner._meetingListeners += step;
    if (hearing() == before)
        return;
    // Walked by index with the size read anew, as a callback may add or remove components.
    const auto& components = owner._components;
    for (std::size_t i = 0; i < components.size(); ++i)
        if (Component& other = *components[i]; other._created && !other._dying)
            Guarded([&] { other.OnHearingChanged(); });
}

void Lifecycle::RunPhysicsStep()
{
    Phase(0).Run(&Component::OnPhysicsStep);
}

void Lifecycle::RunFrame()
{
    Phase(1).Run(&Component::OnFrame);
}

void Lifecycle::RunLateFrame()
{
    Phase(2).Run(&Component::OnLateFrame);
}

void Lifecycle::RunStarts()
{
    // What a start creates is started in the same frame, up to a depth that only a runaway chain reaches.
    constexpr int MostRounds = 100;
    for (int round = 0; round < MostRounds && !waitingToStart.empty(); ++round) {
        Batch batch;
        for (const Ref<Component>& component : waitingToStart)
            batch.Add(*component);
        // Emptied before the calls, so that components enabled by an OnStart gather here for the
        // next round. What remains after the last round waits for the next call.
        waitingToStart.clear();
        batch.Run([](Component& component) {
            // One that stopped running keeps `_started` false and is queued again when Reconcile
            // next enables it. One queued twice, by being switched off and on before its start, is
            // stopped by the flag the second time.
            if (!component._running || std::exchange(component._started, true))
                return;
            // Joining comes before OnStart: if that callback disables the component, Leave finds
            // it in the lists and takes it out.
            JoinPhases(component);
            Guarded([&] { component.OnStart(); });
        });
    }
}

Ref<SceneObject> Lifecycle::Make(std::string name, const TypeInfo& transformType, Transform* parent, Scene* scene)
{
    if (!transformType.IsA(TypeOf<Transform>()))
        throw std::invalid_argument(transformType.name + " is not a kind of transform");
    Ref<SceneObject> object(new SceneObject);
    object->name = std::move(name);
    object->_transform = Cast<Transform>(transformType.Create());
    object->_transform->_owner = object;
    object->_transform->_searchRoot = object.Get();
    // The transform goes in directly, as the first component, because Attach refuses transforms.
    // It stays uncreated until UpdateActivity reaches it.
    object->_components.emplace_back(object->_transform);
    Move(*object, parent, scene);
    if (parent)
        object->_transform->OnReparented(Keep::LocalPose);
    return object;
}

void Lifecycle::Move(SceneObject& object, Transform* parent, Scene* scene)
{
    Transform& transform = object.GetTransform();
    transform.Unlink();
    transform._parent = parent;
    // Only a top object stores its scene; those below find it through their root. With a parent
    // given, `scene` is ignored.
    object._scene = parent ? nullptr : scene;
    transform.Link(parent ? parent->_children : scene ? scene->_roots : templates);
    transform.Invalidate();
}

void Lifecycle::Place(SceneObject& copy, Transform* parent)
{
    Move(copy, parent, &Scenes::Active());
    if (parent)
        copy.GetTransform().OnReparented(Keep::LocalPose);
}

void Lifecycle::Propagate(SceneObject& object, Batch& changed)
{
    const Transform& transform = object.GetTransform();
    // Reads the parent's flag, so a parent must be settled before its children, as the recursion
    // below does. A top object counts as placed when it has a scene.
    const bool placed = transform._parent ? transform._parent->Owner()._activeInHierarchy : object._scene != nullptr;
    const bool active = placed && object._activeSelf && !object._dying;
    // An unchanged flag ends the descent, since everything below depends on it. When a parent is
    // activated, a child with `_activeSelf` false stays inactive and its branch is not visited.
    if (std::exchange(object._activeInHierarchy, active) == active)
        return;
    if (!active)
        ++object._deactivations;
    for (const Ref<Component>& component : object._components) {
        if (!active)
            component->StopAllSequences();
        changed.Add(*component);
    }
    for (Transform* child = transform.FirstChild(); child; child = child->NextSibling())
        Propagate(child->Owner(), changed);
}

void Lifecycle::UpdateActivity(SceneObject& object)
{
    Batch changed;
    Propagate(object, changed);
    changed.Run(Reconcile);
}

void Lifecycle::UpdateActivity(Scene& scene)
{
    // One batch sorts across all roots: a component of low order deep in the last root comes
    // before one of higher order in the first.
    Batch changed;
    for (Transform* root = scene._roots.first; root; root = root->NextSibling())
        Propagate(root->Owner(), changed);
    changed.Run(Reconcile);
}

void Lifecycle::Reconcile(Component& component)
{
    // Asked anew after OnCreate, which may deactivate the object or destroy the component.
    // `_created` is set before the call, so a nested Reconcile cannot repeat it. A disabled
    // component on an active object is still created.
    const auto isActive = [&] { return component.Owner()._activeInHierarchy && !component._dying; };
    if (isActive() && !std::exchange(component._created, true))
        Guarded([&] { component.OnCreate(); });

    const bool run = isActive() && component._enabled;
    if (std::exchange(component._running, run) == run)
        return;
    CountListener(component, run);
    if (!run) {
        for (int phase = 0; phase < PhaseCount; ++phase)
            Phase(phase).Leave(component);
        Guarded([&] { component.OnDisable(); });
        return;
    }
    // The component is listed before OnEnable runs, so disabling it from there takes it out of the
    // phase lists again.
    if (component._started)
        JoinPhases(component);
    else
        waitingToStart.emplace_back(component);
    Guarded([&] { component.OnEnable(); });
}

void Lifecycle::CollectCreated(const SceneObject& object, Batch& batch)
{
    for (const Ref<Component>& component : object._components)
        if (component->_created)
            batch.Add(*component);
    for (Transform* child = object.GetTransform().FirstChild(); child; child = child->NextSibling())
        CollectCreated(child->Owner(), batch);
}

void Lifecycle::AnnounceNewParent(SceneObject& object)
{
    Batch batch;
    CollectCreated(object, batch);
    // The batch is complete before the first call, so callbacks may rearrange the branch; those
    // that die meanwhile are skipped.
    batch.Run([](Component& component) {
        if (!component._dying)
            Guarded([&] { component.OnParentChanged(); });
    });
}

void Lifecycle::AnnounceNewChildren(Transform* parent)
{
    if (!parent || parent->Owner()._dying)
        return;
    const auto& components = parent->Owner()._components;
    for (std::size_t i = 0; i < components.size(); ++i)
        if (Component& component = *components[i]; component._created && !component._dying)
            Guarded([&] { component.OnChildrenChanged(); });
}

void Lifecycle::ForEachCreated(const std::function<void(Component&)>& callback)
{
    Batch batch;
    for (const Ref<Scene>& scene : Scenes::All())
        for (Transform* root = scene->_roots.first; root; root = root->NextSibling())
            CollectCreated(root->Owner(), batch);
    batch.Run([&](Component& component) {
        if (!component._dying && component.Owner()._activeInHierarchy)
            Guarded([&] { callback(component); });
    });
}

void Lifecycle::TellDestroyed(Component& component)
{
    if (std::exchange(component._dying, true))
        return;
    component.StopAllSequences();
    // With `_dying` set, Reconcile can only switch the component off, so a running one gets
    // OnDisable before OnDestroy. One that was never created gets neither.
    Reconcile(component);
    if (component._created)
        Guarded([&] { component.OnDestroy(); });
}

void Lifecycle::TellDestroyed(SceneObject& object)
{
    object._dying = true;
    // Loops over a copy, because a callback may destroy a component and so erase it from the
    // object's own list.
    for (const Ref<Component>& component : std::vector(object._components))
        TellDestroyed(*component);
    // A callback may still rescue a child by giving it another parent.
    for (const Ref<Transform>& child : object.GetTransform().Children())
        if (child->_parent == object._transform.Get())
            TellDestroyed(child->Owner());
}

void Lifecycle::Bury(SceneObject& object)
{
    Transform& transform = object.GetTransform();
    // Each child unlinks itself at the end of its own burial, which is what ends this loop.
    while (Transform* child = transform.FirstChild()) {
        if (!child->Owner()._dying) // It came during the callbacks.
            TellDestroyed(child->Owner());
        Bury(child->Owner());
    }
    if (object.IsDestroyed())
        return;
    // Whoever still holds it reads the pose that it had in the world.
    transform._localScale = transform.LossyScale();
    // These reads go through the parent, so they precede the unlinking. A child at local (1, 0, 0)
    // under an unturned, unscaled parent at (5, 0, 0) keeps (6, 0, 0).
    transform._localPosition = transform.Position();
    transform._localRotation = transform.Rotation();
    transform.Unlink();
    transform._parent = nullptr;
    // Its colliders stopped watching it and its children are gone: what a husk keeps holds no spare capacity.
    transform._watchers.shrink_to_fit();
    transform._children.byIndex = {};
    object._scene = nullptr;
    for (const Ref<Component>& component : std::exchange(object._components, {}))
        component->MarkDestroyed();
    object.MarkDestroyed();
    // It keeps its transform for the shortcuts, and the two hold each other: each checks the other when it is let go.
    object.SetHeldByParts(1);
    transform.SetHeldByParts(1);
}

void Lifecycle::Destroy(SceneObject& object)
{
    if (std::exchange(object._dying, true))
        return;
    // With `_dying` already set this turns the whole branch inactive, so its OnDisable calls come,
    // in order, before the first OnDestroy.
    UpdateActivity(object);
    TellDestroyed(object);
    // Read after the callbacks, which may have moved the object, and before Bury clears it.
    Transform* parent = object.GetTransform()._parent;
    Bury(object);
    AnnounceNewChildren(parent);
}

void Lifecycle::Destroy(Component& component)
{
    if (component._dying)
        return;
    TellDestroyed(component);
    std::erase(component.Owner()._components, Ref<Component>(component));
    component.MarkDestroyed();
}

void Lifecycle::DestroyRoots(Scene& scene)
{
    // Objects that the callbacks create go too, unless they keep coming.
    constexpr int MostRounds = 10;
    for (int round = 0; round < MostRounds && scene._roots.first; ++round)
        for (const Ref<SceneObject>& root : scene.RootObjects())
            if (root->_scene == &scene)
                Destroy(*root);
    for (const Ref<SceneObject>& root : scene.RootObjects())
        Move(*root, nullptr, Scenes::All().back().Get());
}

void Destroy(const Handle& object, float delay)
{
    if (!object)
        return;
    if (auto* sceneObject = dynamic_cast<SceneObject*>(object.Untyped()))
        sceneObject->_destroyAsked = true;
    // Even without a delay the object waits for DestroyDue. At time 12, a delay of 2.5 makes it
    // due at 14.5, and one of -1 at 12.
    doomed.push_back({object, Time::PreciseNow() + (delay > 0 ? delay : 0)});
}

void Lifecycle::DestroyDue()
{
    // By index: the callbacks may doom more.
    for (std::size_t i = 0; i < doomed.size(); ++i)
        if (doomed[i].due <= Time::PreciseNow())
            Guarded([object = std::move(doomed[i].object)] { DestroyNow(object); });
    std::erase_if(doomed, [](const Doomed& entry) { return !entry.object; });
}

void Lifecycle::DestroyEveryTemplate()
{
    while (templates.first)
        Destroy(templates.first->Owner());
}

void Lifecycle::DestroyUnusedTemplates(bool sceneUnloaded)
{
    // Each round may let go of the templates that the last round's referred to.
    for (int before = -1; before != templates.count;) {
        before = templates.count;
        Object::ReleaseDestroyed(sceneUnloaded);
        Object::FreeUnused();
        for (Transform *top = templates.first, *next; top; top = next) {
            // Read first, since Destroy unlinks `top` from the list.
            next = top->NextSibling();
            if (OutsideHandles(top->Owner()) == 0)
                Destroy(top->Owner());
        }
    }
}

} // namespace Engine
