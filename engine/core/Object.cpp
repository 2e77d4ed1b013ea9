#include "engine/core/List.h"
#include "engine/core/Strings.h"
#include "engine/core/types/Type.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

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

    template <class Action>
    void ForEach(Action action) const
    {
        for (Object* object : _slots)
            if (object)
                action(*object);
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

/// The candidates of this frame, each with one handle that the buffer holds, which the collection does not count.
/// Room enough for the candidates of most frames from the start, so that a steady frame never grows a buffer.
constexpr std::size_t FirstRoom = 1024;

std::vector<Object*>& ToExamine()
{
    static auto& objects = *[] {
        auto* made = new std::vector<Object*>;
        made->reserve(FirstRoom);
        return made;
    }();
    return objects;
}

std::vector<int>& FreeScriptSlots()
{
    static auto& slots = *new std::vector<int>;
    return slots;
}

using Kind = ValueType::Kind;

/// What calls or is called.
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

/// What may point at another object that the collection can see into.
bool IsHandle(Kind kind)
{
    return kind == Kind::Handle || kind == Kind::Any;
}

/// What a destroyed object lets go of unless its class keeps it: all that is not plain.
bool IsHeld(Kind kind)
{
    return IsHandle(kind) || Calls(kind) || kind == Kind::List || kind == Kind::Dictionary;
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

/// A described field, or a member listed under `Holds` whose type could be described.
const ValueType* TypeOfStored(const Member& member)
{
    const bool stored = member.kind == Member::Kind::Field || member.kind == Member::Kind::Held;
    return stored && !member.isStatic ? member.type : nullptr;
}

} // namespace

/// The members of a class that are not plain, once each, with what the class keeps of them when destroyed.
struct StoredMembers {
    struct Slot {
        const Member* member;
        const ValueType* type; ///< Null for a member under `Holds` that cannot be described.
        bool kept;
    };
    /// Where a member that may hold a handle lies in an object of the class, which the collector walks.
    struct Walked {
        std::ptrdiff_t offset;
        const ValueType* type;
    };

    std::vector<Slot> slots;
    /// Those of `slots` that may hold a handle to an object that may hold a handle back, once their places are known.
    std::vector<Walked> walked;
    bool placed = false;
    std::size_t memberCount = 0;
    unsigned described = 0; ///< TypeInfo::Described() when last found current.
};

namespace {

StoredMembers& StoredOf(const TypeInfo& type)
{
    auto* known = const_cast<StoredMembers*>(type.stored);
    if (known && known->described == TypeInfo::Described())
        return *known;
    const std::vector<const Member*>& members = type.AllMembers();
    if (known && known->memberCount == members.size()) {
        known->described = TypeInfo::Described();
        return *known;
    }
    auto made = std::make_unique<StoredMembers>();
    made->memberCount = members.size();
    for (const Member* member : members) {
        const bool stored = member->kind == Member::Kind::Field || member->kind == Member::Kind::Held;
        if (!stored || member->isStatic)
            continue;
        const ValueType* value = TypeOfStored(*member);
        if (value && !MayHold(*value, IsHeld, true))
            continue;
        // A member described twice, say as a field and under `Holds`, is one slot.
        const auto same = std::ranges::find_if(made->slots, [&](const StoredMembers::Slot& slot) {
            return std::memcmp(slot.member->pointer, member->pointer, sizeof member->pointer) == 0;
        });
        if (same == made->slots.end()) {
            made->slots.push_back({member, value, member->keptWhenDestroyed});
        } else {
            same->kept |= member->keptWhenDestroyed;
            if (!same->type)
                *same = {member, value, same->kept};
        }
    }
    made->described = TypeInfo::Described();
    // Replaced only when a class was extended after its first use, which a walk in progress never sees.
    delete std::exchange(type.stored, made.release());
    return const_cast<StoredMembers&>(*type.stored);
}

/// What of `object` the collector walks.
const std::vector<StoredMembers::Walked>& WalkedIn(Object& object)
{
    StoredMembers& stored = StoredOf(object.GetType());
    if (!stored.placed) {
        stored.placed = true;
        for (const StoredMembers::Slot& slot : stored.slots)
            if (slot.type && MayHold(*slot.type, IsHandle, true))
                stored.walked.push_back({static_cast<char*>(slot.member->Address(&object)) -
                                             reinterpret_cast<char*>(static_cast<void*>(&object)),
                                         slot.type});
    }
    return stored.walked;
}

void* AddressIn(const StoredMembers::Slot& slot, Object& object)
{
    return slot.member->Address(&object);
}

/// Empties all that it holds, kept members too: for garbage, and for shutting down.
void Release(Object& object)
{
    if (auto* contents = dynamic_cast<SharedContents*>(&object))
        return contents->Empty();
    for (const StoredMembers::Slot& slot : StoredOf(object.GetType()).slots) {
        if (slot.type)
            slot.type->Reset(AddressIn(slot, object));
        else
            slot.member->release(*slot.member, &object);
    }
}

/// What a destroyed object lets go of once its destruction is over, and again whenever a script has used it since: all
/// but its plain fields and the members that its class declares kept, since they are what the rules read of the dead.
/// For a component, it keeps its handles to its own scene object and transform too, for the shortcuts. So its lists,
/// dictionaries, handles, events, callbacks, Lua references, sequences and whatever of its `Holds` cannot be described
/// go: nothing calls a destroyed object any more, nor does it call anyone, and they are what most often holds the
/// object itself. Letting go of a handle changes nothing for the other holders of its object.
void LetGo(Object& object)
{
    for (const StoredMembers::Slot& slot : StoredOf(object.GetType()).slots) {
        if (slot.kept)
            continue;
        if (!slot.type) {
            slot.member->release(*slot.member, &object);
            continue;
        }
        void* value = AddressIn(slot, object);
        if (slot.type->kind == Kind::Handle)
            if (const Object* other = static_cast<Handle*>(value)->Untyped();
                other && object.KeepsWhenDestroyed(*other))
                continue;
        slot.type->Reset(value);
    }
}

/// The place of each object in one collection, by linear probing. Stamped, so that the next collection starts empty
/// without clearing the table.
class NodeIndex {
public:
    void Clear()
    {
        _count = 0;
        if (++_stamp == 0) {
            for (Entry& entry : _entries)
                entry.stamp = 0;
            _stamp = 1;
        }
    }

    /// The node of `object`, and whether it is new: then it gets `next`.
    std::pair<int, bool> Find(Object* object, int next)
    {
        if ((_count + 1) * 2 > _entries.size())
            Grow();
        std::size_t slot = Home(object);
        for (; _entries[slot].stamp == _stamp; slot = (slot + 1) & (_entries.size() - 1))
            if (_entries[slot].object == object)
                return {_entries[slot].node, false};
        _entries[slot] = {object, next, _stamp};
        ++_count;
        return {next, true};
    }

private:
    struct Entry {
        Object* object = nullptr;
        int node = 0;
        unsigned stamp = 0;
    };

    std::size_t Home(const Object* object) const
    {
        constexpr std::uint64_t Golden = 0x9E3779B97F4A7C15;
        return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(object) >> 4) * Golden) &
               (_entries.size() - 1);
    }

    void Grow()
    {
        constexpr std::size_t FirstSize = 4 * FirstRoom;
        std::vector<Entry> old = std::exchange(_entries, std::vector<Entry>(std::max(FirstSize, _entries.size() * 2)));
        const unsigned stamp = std::exchange(_stamp, 1);
        _count = 0;
        for (const Entry& entry : old)
            if (entry.stamp == stamp)
                Find(entry.object, entry.node);
    }

    std::vector<Entry> _entries; ///< A power of two long, or empty.
    std::size_t _count = 0;
    unsigned _stamp = 1;
};

} // namespace

void ValueVisitor::Value(const ValueType& type, void* value)
{
    switch (type.kind) {
    case Kind::Handle: return OnHandle(*static_cast<Handle*>(value));
    case Kind::Any:
        if (const auto& any = *static_cast<const Any*>(value); !any.IsNil())
            Value(*any.GetType(), any.Data());
        return;
    case Kind::Record:
        for (const StoredMembers::Slot& slot : StoredOf(type.info()).slots)
            if (slot.type)
                Value(*slot.type, slot.member->Address(value));
        return;
    case Kind::Optional:
    case Kind::Array:
        for (int i = 0, count = type.container.count(value); i < count; ++i)
            Value(type.element(), type.container.at(value, i));
        return;
    case Kind::List:
    case Kind::Dictionary: return Contents(type.peek(value), &type);
    default:
        if (Calls(type.kind))
            OnCalls(type, value);
        return;
    }
}

/// Trial deletion, the way a counting collector finds cycles, over all the candidates of a frame at once and what
/// they reach. Each object of the group starts with its handle count, and each handle that another of the group holds
/// takes one off. One with some left is held from outside, and so is all that it reaches; the rest is garbage, since
/// its every handle comes from inside. It costs what the candidates reach, once, however many handles they lost.
///
/// Live scene objects and components are never garbage here, since their scene holds them, and neither is what can
/// hold no handle that leads back: the walk stops at them. It does not look into callbacks, events, Lua references or
/// members that cannot be described either, so what they hold counts as held from outside. Either can only keep a
/// group alive, never free one that is in use.
class DeadGroup final : ValueVisitor {
public:
    static DeadGroup& Buffers()
    {
        static auto& buffers = *new DeadGroup;
        return buffers;
    }

    DeadGroup()
    {
        for (std::vector<int>* list : {&_first, &_next, &_targets, &_stack})
            list->reserve(FirstRoom);
        _nodes.reserve(FirstRoom);
        _edges.reserve(FirstRoom);
        _garbage.reserve(FirstRoom);
    }

    /// Frees what of the roots' groups nothing outside holds.
    void Collect(const std::vector<Object*>& roots)
    {
        _nodes.clear();
        _edges.clear();
        _index.Clear();
        _from = -1;
        for (Object* root : roots)
            Link(*root);
        for (std::size_t node = 0; node < _nodes.size(); ++node) {
            // The candidates lie all over the heap: fetch the next while this one is walked.
            if (node + 1 < _nodes.size())
                Prefetch(*_nodes[node + 1].object);
            Walk(static_cast<int>(node));
        }
        MarkHeldFromOutside();
        for (const Node& node : _nodes)
            if (!node.held)
                _garbage.emplace_back(node.object);
        // Lists and dictionaries go with the last of their holders; the handles here keep each until all let go.
        for (const Handle& object : _garbage)
            Release(*object.Untyped());
        _garbage.clear();
    }

private:
    struct Node {
        Object* object;
        int outside; ///< Its handles that no other object of the group holds.
        bool held;
    };
    struct Edge {
        int from, to;
    };

    void OnHandle(Handle& handle) override
    {
        if (Object* object = handle.Untyped())
            Link(*object);
    }

    /// Shared contents are an object of their own, which learns its shape here, so that the records in it can be
    /// walked when it is the candidate.
    void OnContents(Object& contents, const ValueType* shape) override
    {
        if (auto& known = static_cast<SharedContents&>(contents).shape; !known)
            known = shape;
        Link(contents);
    }

    void Link(Object& object)
    {
        if (!object.Walkable())
            return;
        const auto [node, isNew] = _index.Find(&object, static_cast<int>(_nodes.size()));
        if (isNew)
            _nodes.push_back({&object, object.HandleCount(), false});
        if (_from >= 0) {
            --_nodes[node].outside;
            _edges.push_back({_from, node});
        }
    }

    static void Prefetch(Object& object)
    {
        if (!object._type || !object._type->stored || !object._type->stored->placed)
            return;
        const char* self = reinterpret_cast<const char*>(static_cast<const void*>(&object));
        for (const StoredMembers::Walked& member : object._type->stored->walked)
            __builtin_prefetch(self + member.offset);
    }

    void Walk(int node)
    {
        _from = node;
        Object& object = *_nodes[node].object;
        if (auto* contents = dynamic_cast<SharedContents*>(&object)) {
            contents->Walk(*this);
            return;
        }
        char* self = reinterpret_cast<char*>(static_cast<void*>(&object));
        for (const StoredMembers::Walked& member : WalkedIn(object)) {
            if (member.type->kind == Kind::Handle) {
                if (Object* other = reinterpret_cast<Handle*>(self + member.offset)->Untyped())
                    Link(*other);
            } else {
                Value(*member.type, self + member.offset);
            }
        }
    }

    void MarkHeldFromOutside()
    {
        // The edges by their start, as offsets into one list.
        _first.assign(_nodes.size() + 1, 0);
        _targets.resize(_edges.size());
        for (const Edge& edge : _edges)
            ++_first[edge.from + 1];
        for (std::size_t node = 0; node < _nodes.size(); ++node)
            _first[node + 1] += _first[node];
        _next.assign(_first.begin(), _first.end() - 1);
        for (const Edge& edge : _edges)
            _targets[_next[edge.from]++] = edge.to;

        _stack.clear();
        for (std::size_t node = 0; node < _nodes.size(); ++node)
            if (_nodes[node].outside > 0 && !std::exchange(_nodes[node].held, true))
                _stack.push_back(static_cast<int>(node));
        while (!_stack.empty()) {
            const int node = _stack.back();
            _stack.pop_back();
            for (int edge = _first[node]; edge < _first[node + 1]; ++edge)
                if (!std::exchange(_nodes[_targets[edge]].held, true))
                    _stack.push_back(_targets[edge]);
        }
    }

    std::vector<Node> _nodes;
    std::vector<Edge> _edges;
    NodeIndex _index;
    int _from = -1;
    std::vector<int> _first, _next, _targets, _stack;
    std::vector<Handle> _garbage;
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

bool Object::MayHoldACycle() const
{
    return std::ranges::any_of(StoredOf(GetType()).slots, [](const StoredMembers::Slot& slot) {
        return slot.type && MayHold(*slot.type, IsHandle, true);
    });
}

bool Object::MayBeInACycle()
{
    if (!_classified) {
        _classified = true;
        _mayHoldACycle = MayHoldACycle();
        _inAScene = BelongsToAScene();
        _watched = Walkable();
    }
    return _watched;
}

bool Object::Walkable()
{
    if (!_classified)
        MayBeInACycle();
    return _mayHoldACycle && (_destroyed || !_inAScene);
}

/// Finds whether an object holds anything that can hold it back.
class LeadsOn final : public ValueVisitor {
public:
    static bool From(Object& object)
    {
        LeadsOn visitor;
        char* self = reinterpret_cast<char*>(static_cast<void*>(&object));
        for (const StoredMembers::Walked& member : WalkedIn(object))
            if (visitor.Value(*member.type, self + member.offset), visitor._found)
                return true;
        return false;
    }

private:
    void OnHandle(Handle& handle) override { _found |= handle.Untyped() && handle.Untyped()->Walkable(); }
    void OnContents(Object& contents, const ValueType*) override { _found |= contents.Walkable(); }

    bool _found = false;
};

void Object::LostAHandle()
{
    if (_handles <= _heldByParts)
        QueueForFreeing();
    else if (MayBeInACycle())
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
    // Swapped, so that the candidates that this collection makes wait for the next, and both buffers keep their room.
    static auto& roots = *[] {
        auto* made = new std::vector<Object*>;
        made->reserve(FirstRoom);
        return made;
    }();
    std::swap(roots, ToExamine());
    std::erase_if(roots, [](Object* object) {
        object->_examining = false;
        // The buffer's own handle; the object stays until the frees that follow, as any does.
        if (--object->_handles > object->_heldByParts)
            return false;
        object->QueueForFreeing();
        return true;
    });
    DeadGroup::Buffers().Collect(roots);
    roots.clear();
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
                object->_classified = true;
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
            LetGo(object);
    }
    // One that kept nothing that can lead back to it can be part of no cycle, so that losing a handle needs no look.
    // Should C++ give it such a thing later, the cycle is found once another part of it loses a handle, or at the
    // next release.
    for (const Handle& handle : objects) {
        Object& object = *handle.Untyped();
        if (!object.MayBeInACycle())
            continue;
        if (object.WorksOnWhenDestroyed() || LeadsOn::From(object))
            object.QueueForExamining();
        else
            object._watched = false;
    }
    objects.clear();
}

void Object::Revisit(Object& object)
{
    if (object._destroyed && !object._toLetGo) {
        object._toLetGo = true;
        JustDestroyed().emplace_back(&object);
    }
}

void Object::ReleaseDestroyed(bool scenesUnloaded)
{
    LetGoOfDestroyed();
    DestroyedObjects().ForEach([scenesUnloaded](Object& object) {
        if (scenesUnloaded && object.WorksOnWhenDestroyed())
            LetGo(object);
        if (object.Walkable())
            object.QueueForExamining();
    });
}

void Object::BreakCycles()
{
    for (Object* object : DestroyedObjects().TakeAll())
        Release(*object);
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
    // Destroyed, it may be part of a cycle even where a scene held it.
    _destroyed = _toLetGo = _watched = true;
    _classified = false;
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
