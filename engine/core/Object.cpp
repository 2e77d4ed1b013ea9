#include "engine/core/List.h"
#include "engine/core/Strings.h"
#include "engine/core/types/Type.h"

#include <cstdint>
#include <stdexcept>
#include <unordered_map>

namespace Engine {
namespace {

constinit Object* firstUnused = nullptr;
constinit int lastId = 0;
constinit std::size_t liveCount = 0;
constinit int lastScriptSlot = 0;

/// A set of objects as one table of pointers, placed by linear probing. A destroyed object that something holds stays
/// in it until its scene unloads, as a husk that a clone list keeps does: a node of a standard set would cost it five
/// times the pointer.
class ObjectSet {
public:
    void Insert(Object* object)
    {
        if ((_count + 1) * 4 > _slots.size() * 3)
            Grow();
        std::size_t slot = Home(object);
        while (_slots[slot] && _slots[slot] != object)
            slot = Next(slot);
        _count += _slots[slot] == nullptr;
        _slots[slot] = object;
    }

    void Erase(const Object* object)
    {
        if (_slots.empty())
            return;
        std::size_t slot = Home(object);
        while (_slots[slot] != object) {
            if (!_slots[slot])
                return;
            slot = Next(slot);
        }
        --_count;
        CloseGap(slot);
    }

    /// Leaves the set empty, with no table.
    std::vector<Object*> TakeAll()
    {
        std::vector<Object*> all;
        all.reserve(_count);
        for (Object* object : _slots)
            if (object)
                all.push_back(object);
        _slots = {};
        _count = 0;
        return all;
    }

private:
    std::size_t Home(const Object* object) const
    {
        // Fibonacci hashing of the address; the low bits are the same for every object.
        constexpr std::uint64_t Golden = 0x9E3779B97F4A7C15;
        return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(object) >> 4) * Golden) & (_slots.size() - 1);
    }
    std::size_t Next(std::size_t slot) const { return (slot + 1) & (_slots.size() - 1); }

    void Grow()
    {
        constexpr std::size_t FirstSize = 64;
        std::vector<Object*> old = std::exchange(_slots, std::vector<Object*>(std::max(FirstSize, _slots.size() * 2)));
        _count = 0;
        for (Object* object : old)
            if (object)
                Insert(object);
    }

    /// Moves back each later object of the run that may stand in the emptied slot, so that probing still finds it.
    void CloseGap(std::size_t gap)
    {
        for (std::size_t slot = Next(gap); _slots[slot]; slot = Next(slot)) {
            const std::size_t home = Home(_slots[slot]);
            const bool passesGap = gap <= slot ? home <= gap || home > slot : home <= gap && home > slot;
            if (passesGap) {
                _slots[gap] = _slots[slot];
                gap = slot;
            }
        }
        _slots[gap] = nullptr;
    }

    std::vector<Object*> _slots; ///< A power of two long, or empty.
    std::size_t _count = 0;
};

// Never freed, since static handles come and go on both sides of main().
ObjectSet& DestroyedObjects()
{
    static auto& objects = *new ObjectSet;
    return objects;
}

/// Destroyed or revisited since the frame last ended, each held until it has let go.
std::vector<Handle>& JustDestroyed()
{
    static auto& objects = *new std::vector<Handle>;
    return objects;
}

/// Objects whose groups are to be looked at, each with one handle that the queue holds.
std::vector<Object*>& ToExamine()
{
    static auto& objects = *new std::vector<Object*>;
    return objects;
}

std::vector<int>& FreeScriptSlots()
{
    static auto& slots = *new std::vector<int>;
    return slots;
}

using Kind = ValueType::Kind;

/// What calls or is called, which a destroyed object lets go of.
bool Calls(Kind kind)
{
    switch (kind) {
    case Kind::Callback:
    case Kind::Event:
    case Kind::LuaValue:
    case Kind::LuaFunction:
    case Kind::LuaTable:
    case Kind::Sequence: return true;
    default: return false;
    }
}

bool IsHandle(Kind kind)
{
    return kind == Kind::Handle || kind == Kind::Any || Calls(kind);
}

/// Whether a value of `type` may hold a value of a kind that `leaf` accepts, or with `held`, a member that a record
/// `Holds`.
bool MayHold(const ValueType& type, bool (*leaf)(Kind), bool held, int depth = 0)
{
    constexpr int DeepestRecord = 8; // A record may hold a list of its own kind.
    if (leaf(type.kind))
        return true;
    switch (type.kind) {
    case Kind::Optional:
    case Kind::Array:
    case Kind::List: return MayHold(type.element(), leaf, held, depth);
    case Kind::Dictionary: return MayHold(type.key(), leaf, held, depth) || MayHold(type.element(), leaf, held, depth);
    case Kind::Record:
        return depth < DeepestRecord && std::ranges::any_of(type.info().AllMembers(), [&](const Member* member) {
                   return (held && member->kind == Member::Kind::Held) ||
                          (member->kind == Member::Kind::Field && !member->isStatic &&
                           MayHold(*member->type, leaf, held, depth + 1));
               });
    default: return false;
    }
}

bool CanHoldHandles(const ValueType& type)
{
    return MayHold(type, IsHandle, true);
}

/// Callbacks, events, Lua values and sequences, or what holds them.
bool HoldsWhatCalls(const ValueType& type)
{
    return MayHold(type, Calls, false);
}

/// A described field, or a member listed under `Holds` whose type could be described.
const ValueType* TypeOfStored(const Member& member)
{
    const bool stored = member.kind == Member::Kind::Field || member.kind == Member::Kind::Held;
    return stored && !member.isStatic ? member.type : nullptr;
}

void DropReferences(Object& object)
{
    for (const Member* member : object.GetType().AllMembers()) {
        if (member->kind == Member::Kind::Held)
            member->release(*member, &object);
        else if (member->kind == Member::Kind::Field && !member->isStatic && CanHoldHandles(*member->type))
            member->type->Reset(member->Address(&object));
    }
}

/// What a destroyed object lets go of once its destruction is over, and again whenever a script has used it since.
/// It keeps what the rules may read from it for as long as anything holds it: its plain fields, records, lists and
/// dictionaries, its handles to live objects (scene objects and components, which their scene holds anyway, as well as
/// records and assets), and, for a component, the handles to its own scene object and transform. It lets go of
///  - handles to other destroyed objects, which test as absent already: its colliders, body, children and other parts;
///  - its events, callbacks, Lua references and sequences, the lists and dictionaries of them, and whatever of its
///    `Holds` cannot be described: nothing calls a destroyed object any more, nor does it call anyone, and they are
///    what most often holds the object itself, through a Lua function that neither side can see into;
///  - an empty list or dictionary that nothing else holds, which reads empty just the same.
/// Letting go of a handle changes nothing for the other holders of its object. The cycles that the rest may form, such
/// as a unit whose effects name it as their caster, are freed by `DeadGroup`.
class LettingGo {
public:
    explicit LettingGo(Object& object) : _object(object) {}

    void Run() { Members(_object.GetType(), &_object); }

private:
    void Members(const TypeInfo& type, void* self)
    {
        for (const Member* member : type.AllMembers()) {
            if (const ValueType* stored = TypeOfStored(*member); stored && CanHoldHandles(*stored))
                Value(*stored, member->Address(self));
            else if (member->kind == Member::Kind::Held && !stored)
                member->release(*member, self);
        }
    }

    void Value(const ValueType& type, void* value)
    {
        switch (type.kind) {
        case Kind::Handle: return Reference(type, *static_cast<Handle*>(value));
        case Kind::Callback:
        case Kind::Event:
        case Kind::LuaValue:
        case Kind::LuaFunction:
        case Kind::LuaTable:
        case Kind::Sequence: return type.Reset(value);
        case Kind::Any:
            if (const auto& any = *static_cast<const Any*>(value); !any.IsNil() && CanHoldHandles(*any.GetType()))
                Value(*any.GetType(), any.Data());
            return;
        case Kind::Record: return Members(type.info(), value);
        case Kind::List:
        case Kind::Dictionary:
            // A list of callbacks is what calls, as a callback is; its other holders keep their entries.
            if (const Object* contents = type.peek(value);
                contents &&
                (HoldsWhatCalls(type) || (contents->HandleCount() == 1 && type.container.count(value) == 0)))
                type.Reset(value);
            return;
        case Kind::Optional:
        case Kind::Array:
            for (int i = 0, count = type.container.count(value); i < count; ++i)
                Value(type.element(), type.container.at(value, i));
            return;
        default: return;
        }
    }

    void Reference(const ValueType& type, Handle& handle)
    {
        if (!handle.IsNull() && handle.Untyped()->IsDestroyed() && !_object.KeepsWhenDestroyed(*handle.Untyped()))
            type.Reset(&handle);
    }

    Object& _object;
};

} // namespace

/// Trial deletion over what one object reaches, the way a counting collector finds cycles. Each object of the group
/// starts with its handle count, and each handle that another of the group holds takes one off. One with some left is
/// held from outside, and so is all that it reaches; the rest is garbage, since its every handle comes from inside.
///
/// Live scene objects and components are never garbage here, since their scene holds them: the walk stops at them. It
/// does not look into callbacks, events, Lua values or members that cannot be described either, so what they hold
/// counts as held from outside. Either can only keep a group alive, never free one that is in use.
///
/// It costs what the object reaches, and runs only when a destroyed object, or one that leads to a destroyed object,
/// loses a handle: the objects that lead to a destroyed one are marked for that.
class DeadGroup {
public:
    explicit DeadGroup(Object& root)
    {
        Link(-1, root);
        for (std::size_t node = 0; node < _nodes.size(); ++node)
            Walk(static_cast<int>(node));
    }

    void Collect()
    {
        MarkHeldFromOutside();
        WatchWhatLeadsToTheDead();

        std::vector<Handle> garbage;
        for (const Node& node : _nodes)
            if (!node.held)
                garbage.emplace_back(node.object);
        // Lists and dictionaries go with the last of their holders.
        for (const Handle& object : garbage)
            DropReferences(*object.Untyped());
    }

private:
    struct Node {
        Object* object;
        int outside; ///< Its handles that no other object of the group holds.
        bool held = false;
        bool leadsToTheDead = false;
    };
    struct Edge {
        int from, to;
    };

    /// Answers its node, or -1 for what the walk stops at.
    int Link(int from, Object& object)
    {
        if (!object.IsDestroyed() && object.BelongsToAScene())
            return -1;
        const auto [place, isNew] = _index.try_emplace(&object, static_cast<int>(_nodes.size()));
        if (isNew)
            _nodes.push_back({&object, object._handles});
        if (from >= 0) {
            --_nodes[place->second].outside;
            _edges.push_back({from, place->second});
        }
        return place->second;
    }

    void Walk(int node)
    {
        Object& object = *_nodes[node].object;
        if (const auto* contents = dynamic_cast<const SharedContents*>(&object)) {
            std::pair<DeadGroup*, int> context(this, node);
            contents->Walk(
                [](void* context, const ValueType& type, const void* value) {
                    const auto& [group, from] = *static_cast<std::pair<DeadGroup*, int>*>(context);
                    if (CanHoldHandles(type))
                        group->Value(from, type, value);
                },
                &context);
        } else {
            Members(node, object.GetType(), &object);
        }
    }

    void Members(int from, const TypeInfo& type, void* self)
    {
        // A member described twice, say as a field and under `Holds`, holds its handles once.
        std::vector<const void*> seen;
        for (const Member* member : type.AllMembers()) {
            const ValueType* stored = TypeOfStored(*member);
            if (!stored || !CanHoldHandles(*stored))
                continue;
            const void* value = member->Address(self);
            if (std::ranges::find(seen, value) != seen.end())
                continue;
            seen.push_back(value);
            Value(from, *stored, value);
        }
    }

    void Value(int from, const ValueType& type, const void* value)
    {
        switch (type.kind) {
        case Kind::Handle:
            if (Object* object = static_cast<const Handle*>(value)->Untyped())
                Link(from, *object);
            return;
        case Kind::Any:
            if (const auto& any = *static_cast<const Any*>(value); !any.IsNil() && CanHoldHandles(*any.GetType()))
                Value(from, *any.GetType(), any.Data());
            return;
        case Kind::Record: return Members(from, type.info(), const_cast<void*>(value));
        case Kind::Optional:
        case Kind::Array:
            for (int i = 0, count = type.container.count(value); i < count; ++i)
                Value(from, type.element(), type.container.at(value, i));
            return;
        case Kind::List:
        case Kind::Dictionary: return Contents(from, type, value);
        default: return;
        }
    }

    /// Shared contents are an object of their own, which learns its shape here, so that it can be walked later when it
    /// is the one that loses a handle.
    void Contents(int from, const ValueType& type, const void* value)
    {
        if (Object* contents = type.peek(value)) {
            if (auto& shape = static_cast<SharedContents*>(contents)->shape; !shape)
                shape = &type;
            Link(from, *contents);
        }
    }

    /// The edges by their start, or by their end, as offsets into one list.
    std::pair<std::vector<int>, std::vector<int>> Adjacency(bool forward) const
    {
        std::vector<int> first(_nodes.size() + 1, 0), targets(_edges.size());
        for (const Edge& edge : _edges)
            ++first[(forward ? edge.from : edge.to) + 1];
        for (std::size_t node = 0; node < _nodes.size(); ++node)
            first[node + 1] += first[node];
        std::vector<int> next(first.begin(), first.end() - 1);
        for (const Edge& edge : _edges)
            targets[next[forward ? edge.from : edge.to]++] = forward ? edge.to : edge.from;
        return {std::move(first), std::move(targets)};
    }

    /// Marks the nodes from which `start` spreads along the edges.
    template <class Start, class Flag>
    void Spread(bool forward, Start start, Flag flag)
    {
        const auto [first, targets] = Adjacency(forward);
        std::vector<int> stack;
        for (std::size_t node = 0; node < _nodes.size(); ++node)
            if (start(_nodes[node]) && !std::exchange(_nodes[node].*flag, true))
                stack.push_back(static_cast<int>(node));
        while (!stack.empty()) {
            const int node = stack.back();
            stack.pop_back();
            for (int edge = first[node]; edge < first[node + 1]; ++edge)
                if (!std::exchange(_nodes[targets[edge]].*flag, true))
                    stack.push_back(targets[edge]);
        }
    }

    void MarkHeldFromOutside()
    {
        Spread(
            true, [](const Node& node) { return node.outside > 0; }, &Node::held);
    }

    /// Whoever loses a handle to one of these may have set a group of the dead free.
    void WatchWhatLeadsToTheDead()
    {
        Spread(
            false, [](const Node& node) { return node.object->IsDestroyed(); }, &Node::leadsToTheDead);
        for (const Node& node : _nodes)
            if (!node.object->IsDestroyed())
                node.object->_watched = node.leadsToTheDead;
    }

    std::vector<Node> _nodes;
    std::vector<Edge> _edges;
    std::unordered_map<Object*, int> _index;
};

namespace {

[[maybe_unused]] const TypeInfo& rootType = Detail::Register(typeid(Object));

} // namespace

namespace Detail {

const ValueType& ElementOf(const ValueType& container)
{
    return container.element();
}

const ValueType& KeyOf(const ValueType& container)
{
    return container.key();
}

} // namespace Detail

Object::Object() : _id(lastId = Math::WrappingAdd(lastId, 1))
{
    ++liveCount;
}

Object::~Object()
{
    --liveCount;
    if (_destroyed)
        DestroyedObjects().Erase(this);
    if (_scriptSlot)
        FreeScriptSlots().push_back(_scriptSlot);
    // Only when a constructor took a handle to its own object and then threw.
    for (Object** link = &firstUnused; _queued && *link; link = &(*link)->_nextUnused) {
        if (*link == this) {
            *link = _nextUnused;
            break;
        }
    }
}

void Object::QueueForFreeing()
{
    if (_queued)
        return;
    _queued = true;
    _nextUnused = std::exchange(firstUnused, this);
}

void Object::LostAHandle()
{
    if (_handles <= _heldByParts)
        QueueForFreeing();
    else
        QueueForExamining();
}

void Object::QueueForExamining()
{
    if (_examining)
        return;
    _examining = true;
    ++_handles;
    ToExamine().push_back(this);
}

void Object::ExamineQueued()
{
    std::vector<Object*>& queue = ToExamine();
    while (!queue.empty()) {
        Object& object = *queue.back();
        queue.pop_back();
        object._examining = false;
        // The queue's own handle; the object stays until the frees that follow, as any does.
        if (--object._handles <= object._heldByParts)
            object.QueueForFreeing();
        else if (object.IsDestroyed() || !object.BelongsToAScene())
            DeadGroup(object).Collect();
    }
}

void Object::FreeUnused()
{
    // Freeing may leave more groups to look at, and looking at them more objects to free.
    do {
        ExamineQueued();
        while (Object* object = firstUnused) {
            firstUnused = std::exchange(object->_nextUnused, nullptr);
            object->_queued = false;
            if (object->_handles == 0) {
                // So that a handle taken in a destructor does not queue it again.
                object->_handles = 1;
                object->_heldByParts = 0;
                object->_watched = false;
                delete object;
            } else if (object->_handles <= object->_heldByParts) {
                object->FreeParts();
            }
        }
    } while (!ToExamine().empty());
}

void Object::LetGoOfDestroyed()
{
    // The handles go only after the walk, so that no object is freed while another may still point into it.
    std::vector<Handle>& objects = JustDestroyed();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        Object& object = *objects[i].Untyped();
        object._toLetGo = false;
        if (!object.WorksOnWhenDestroyed())
            LettingGo(object).Run();
    }
    for (const Handle& object : objects)
        object.Untyped()->QueueForExamining();
    objects.clear();
}

void Object::Revisit(Object& object)
{
    if (object._destroyed && !object._toLetGo) {
        object._toLetGo = true;
        JustDestroyed().emplace_back(&object);
    }
}

void Object::BreakCycles()
{
    for (Object* object : DestroyedObjects().TakeAll())
        DropReferences(*object);
    for (const Handle& object : JustDestroyed())
        object.Untyped()->_toLetGo = false;
    JustDestroyed().clear();
}

std::size_t Object::LiveCount()
{
    return liveCount;
}

void Object::MarkDestroyed()
{
    if (_destroyed)
        return;
    _destroyed = _watched = _toLetGo = true;
    DestroyedObjects().Insert(this);
    JustDestroyed().emplace_back(this);
}

const TypeInfo& Object::ResolveType() const
{
    TypeInfo& type = TypeInfo::Of(typeid(*this));
    if (!type.registered && !type.base) {
        const TypeInfo* nearest = &TypeOf<Object>();
        for (const TypeInfo* candidate : TypeInfo::All())
            if (candidate->isInstance && candidate->isInstance(*this) && candidate->IsA(*nearest))
                nearest = candidate;
        type.base = nearest;
    }
    return *(_type = &type);
}

int ScriptSlots::Assign(Object& object)
{
    std::vector<int>& free = FreeScriptSlots();
    if (free.empty())
        return object._scriptSlot = ++lastScriptSlot;
    object._scriptSlot = free.back();
    free.pop_back();
    return object._scriptSlot;
}

void Handle::ThrowNull(const std::type_info& type)
{
    throw std::runtime_error("A null handle to " + TypeInfo::Of(type).name + " was used");
}

void DestroyNow(const Handle& object)
{
    if (object)
        object.Untyped()->TearDown();
}

void ThrowOutOfRange(int index, int count)
{
    throw std::out_of_range(Strings::Format("Index {0} is out of range: the count is {1}", index, count));
}

} // namespace Engine
