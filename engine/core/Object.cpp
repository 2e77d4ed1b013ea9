#include "engine/core/List.h"
#include "engine/core/Strings.h"
#include "engine/core/types/Type.h"

#include <stdexcept>
#include <unordered_set>

namespace Engine {
namespace {

constinit Object* firstUnused = nullptr;
constinit int lastId = 0;
constinit std::size_t liveCount = 0;
constinit int lastScriptSlot = 0;

// Never freed, since static handles come and go on both sides of main().
std::unordered_set<Object*>& DestroyedObjects()
{
    static auto& objects = *new std::unordered_set<Object*>;
    return objects;
}

/// Destroyed since the frame last ended, each held until it has let go.
std::vector<Handle>& JustDestroyed()
{
    static auto& objects = *new std::vector<Handle>;
    return objects;
}

std::vector<int>& FreeScriptSlots()
{
    static auto& slots = *new std::vector<int>;
    return slots;
}

bool CanHoldHandles(const ValueType& type, int depth = 0)
{
    using Kind = ValueType::Kind;
    constexpr int DeepestRecord = 8; // A record may hold a list of its own kind.
    switch (type.kind) {
    case Kind::Handle:
    case Kind::Callback:
    case Kind::Event:
    case Kind::Any:
    case Kind::LuaValue:
    case Kind::LuaFunction:
    case Kind::LuaTable:
    case Kind::Sequence: return true;
    case Kind::Optional:
    case Kind::Array:
    case Kind::List: return CanHoldHandles(type.element(), depth);
    case Kind::Dictionary: return CanHoldHandles(type.key(), depth) || CanHoldHandles(type.element(), depth);
    case Kind::Record:
        return depth < DeepestRecord && std::ranges::any_of(type.info().AllMembers(), [&](const Member* member) {
                   return member->kind == Member::Kind::Held ||
                          (member->kind == Member::Kind::Field && CanHoldHandles(*member->type, depth + 1));
               });
    default: return false;
    }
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

/// What a destroyed object lets go of once its destruction is over. It keeps its plain fields, the handles to its own
/// scene object and transform, and its handles to live scene objects and components, which their scene holds anyway.
/// Letting go of a handle changes nothing for the other holders of its object. It lets go of
///  - handles to other destroyed objects, which test as absent already;
///  - its records, lists, dictionaries and other live objects outside a scene, whoever else holds them: the rule does
///    not hang on how many hold them, which a Lua state's uncollected garbage would change;
///  - its events, callbacks, Lua references and sequences: nothing calls a destroyed object any more, nor does it
///    call anyone, and they are what most often holds the object itself;
///  - everything that it `Holds`, which scripts never see.
class LettingGo {
public:
    explicit LettingGo(Object& object) : _object(object) {}

    void Run()
    {
        Object& object = _object;
        for (const Member* member : object.GetType().AllMembers()) {
            if (member->kind == Member::Kind::Held)
                member->release(*member, &object);
            else if (member->kind == Member::Kind::Field && !member->isStatic && CanHoldHandles(*member->type))
                Value(*member->type, member->Address(&object));
        }
    }

private:
    using Kind = ValueType::Kind;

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
        case Kind::Record:
            for (const Member* member : type.info().AllMembers())
                if (member->kind == Member::Kind::Field && !member->isStatic && CanHoldHandles(*member->type))
                    Value(*member->type, member->Address(value));
            return;
        case Kind::List:
        case Kind::Dictionary: type.Reset(value); return;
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
        if (handle.IsNull())
            return;
        Object& other = *handle.Untyped();
        if (other.IsDestroyed() ? !_object.KeepsWhenDestroyed(other) : !other.BelongsToAScene())
            type.Reset(&handle);
    }

    Object& _object;
};

[[maybe_unused]] const TypeInfo& rootType = Detail::Register(typeid(Object));

} // namespace

Object::Object() : _id(lastId = Math::WrappingAdd(lastId, 1))
{
    ++liveCount;
}

Object::~Object()
{
    --liveCount;
    if (_destroyed)
        DestroyedObjects().erase(this);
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
    if (!std::exchange(_queued, true))
        _nextUnused = std::exchange(firstUnused, this);
}

void Object::FreeUnused()
{
    while (Object* object = firstUnused) {
        firstUnused = std::exchange(object->_nextUnused, nullptr);
        object->_queued = false;
        if (object->_handles == 0) {
            // So that a handle taken in a destructor does not queue it again.
            object->_handles = 1;
            object->_heldByParts = 0;
            delete object;
        } else if (object->_handles <= object->_heldByParts) {
            object->FreeParts();
        }
    }
}

void Object::LetGoOfDestroyed()
{
    // The handles go only after the walk, so that no object is freed while another may still point into it.
    std::vector<Handle>& objects = JustDestroyed();
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (!objects[i].Untyped()->WorksOnWhenDestroyed())
            LettingGo(*objects[i].Untyped()).Run();
    objects.clear();
}

void Object::BreakCycles()
{
    for (Object* object : std::exchange(DestroyedObjects(), {}))
        DropReferences(*object);
    JustDestroyed().clear();
}

std::size_t Object::LiveCount()
{
    return liveCount;
}

void Object::MarkDestroyed()
{
    if (std::exchange(_destroyed, true))
        return;
    DestroyedObjects().insert(this);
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
