/*
 * Keeps one pool per template object and serves spawns, returns and timed returns through one
 * shared component. The static functions reach it through `instance`: New and Spawn make it when
 * absent, whereas Unspawn and DestroyLater fall back to plain destruction. A pool's index in
 * poolList is its id, so pools are added at the end and removed only all together. Timed returns
 * wait in a heap that a single sequence drains, and hand-out numbers decide whether each one still
 * applies.
 */
#include "foundation/pools/ObjectPoolManager.h"

#include "engine/Engine.h"
#include "foundation/pools/Pool.h"

#include <stdexcept>

ENGINE_TYPE(ObjectPoolManager, Engine::Component);

using Engine::Overload;
using Engine::SceneObject;
using Engine::Transform;

namespace {

/// The size of a pool that Spawn has to make for itself.
constexpr int ImplicitPoolSize = 2;

const Engine::ResetHook reset([] {
    ObjectPoolManager::instance = nullptr;
    ObjectPoolManager::preset = {};
});

Ref<SceneObject> ObjectOf(const Ref<Transform>& transform)
{
    return transform ? &transform->Owner() : nullptr;
}

Ref<Transform> TransformOf(const Ref<SceneObject>& object)
{
    return object.IsNull() ? nullptr : &object->GetTransform();
}

// The standard heap functions keep the greatest element in front, so comparing with "greater" puts
// the earliest due time there. Equal times go by order of scheduling: (5.0, 1) comes out before
// (5.0, 2).
constexpr auto ComesLater = [](const auto& a, const auto& b) {
    return std::tie(a.due, a.order) > std::tie(b.due, b.order);
};

/// Describes the operations that take either kind of object.
template <class Kind>
void DescribeFor(Engine::Type<ObjectPoolManager>& type)
{
    using Self = ObjectPoolManager;
    const Engine::Defaults untilReturned(Self::UntilReturned);
    type.StaticMethod("New", Overload<Ref<Kind>, int>(&Self::New))
        .StaticMethod("Spawn", Overload<Ref<Kind>, Vector3, Quaternion, float>(&Self::Spawn), untilReturned)
        .StaticMethod("Spawn", Overload<Ref<Kind>, float>(&Self::Spawn), untilReturned)
        .StaticMethod("Unspawn", Overload<Ref<Kind>>(&Self::Unspawn))
        .StaticMethod("Unspawn", Overload<Ref<Kind>, float>(&Self::Unspawn));
}

} // namespace

void ObjectPoolManager::Describe(Engine::Type<ObjectPoolManager>& type)
{
    DescribeFor<SceneObject>(type);
    DescribeFor<Transform>(type);
    type.StaticField("instance", &instance)
        .StaticField("preset", &preset)
        .Field("poolList", &ObjectPoolManager::poolList, Engine::ReadOnly)
        .StaticMethod("Init", &Init)
        .StaticMethod("GetOPMTransform", &GetOPMTransform)
        .StaticMethod("Preset", &Preset)
        .StaticMethod("Clear", &Clear)
        .StaticMethod("ClearAll", &ClearAll)
        .Method("_New", &ObjectPoolManager::_New)
        .Method("_Spawn", &ObjectPoolManager::_Spawn)
        .Method("_Unspawn", &ObjectPoolManager::_Unspawn)
        .Method("GetPoolID", &ObjectPoolManager::GetPoolID)
        .Holds(&ObjectPoolManager::_timedReturns, &ObjectPoolManager::_returning);
}

void ObjectPoolManager::OnCreate()
{
    // The first component created becomes the shared one, and a later duplicate leaves it alone.
    if (!instance)
        instance = this;
}

void ObjectPoolManager::Init()
{
    if (!instance)
        instance = SceneObject::Create("ObjectPoolManager")->AddComponent<ObjectPoolManager>();
}

Ref<Transform> ObjectPoolManager::GetOPMTransform()
{
    Init();
    return instance->GetTransform();
}

void ObjectPoolManager::Preset(const std::string& name, int count)
{
    // Takes effect at the next _New for a template of this name, where it replaces the count that
    // the caller passes.
    preset[name] = count;
}

int ObjectPoolManager::New(Ref<SceneObject> obj, int count)
{
    Init();
    return instance->_New(std::move(obj), count);
}

int ObjectPoolManager::New(Ref<Transform> obj, int count)
{
    return New(ObjectOf(obj), count);
}

Ref<SceneObject> ObjectPoolManager::Spawn(Ref<SceneObject> obj, Vector3 pos, Quaternion rot, float activeDuration)
{
    Init();
    return instance->_Spawn(std::move(obj), pos, rot, activeDuration);
}

Ref<Transform> ObjectPoolManager::Spawn(Ref<Transform> obj, Vector3 pos, Quaternion rot, float activeDuration)
{
    return TransformOf(Spawn(ObjectOf(obj), pos, rot, activeDuration));
}

Ref<SceneObject> ObjectPoolManager::Spawn(Ref<SceneObject> obj, float activeDuration)
{
    return Spawn(std::move(obj), Vector3::Zero, Quaternion::Identity, activeDuration);
}

Ref<Transform> ObjectPoolManager::Spawn(Ref<Transform> obj, float activeDuration)
{
    return TransformOf(Spawn(ObjectOf(obj), activeDuration));
}

void ObjectPoolManager::Unspawn(Ref<SceneObject> obj)
{
    if (instance)
        instance->_Unspawn(std::move(obj));
    else
        Engine::Destroy(obj);
}

void ObjectPoolManager::Unspawn(Ref<Transform> obj)
{
    Unspawn(ObjectOf(obj));
}

void ObjectPoolManager::Unspawn(Ref<SceneObject> obj, float delay)
{
    if (instance)
        instance->EndLater(obj, delay, false);
    else
        Engine::Destroy(obj, delay);
}

void ObjectPoolManager::Unspawn(Ref<Transform> obj, float delay)
{
    Unspawn(ObjectOf(obj), delay);
}

void ObjectPoolManager::DestroyLater(Ref<SceneObject> obj, float delay)
{
    if (instance)
        instance->EndLater(obj, delay, true);
    else
        Engine::Destroy(obj, delay);
}

// Gives 0 when there is no manager or no pool has the object out. The number can be kept and
// passed to StillHeld later, to learn whether the object has since gone back or to another holder.
std::uint64_t ObjectPoolManager::HandOutOf(const Ref<SceneObject>& obj)
{
    return instance ? instance->FindHandOut(obj) : 0;
}

bool ObjectPoolManager::StillHeld(const Ref<SceneObject>& obj, std::uint64_t handOut)
{
    // Without a manager there is no pool that could have taken the object back, so it counts as
    // held.
    return !instance || instance->IsHeld(obj, handOut);
}

void ObjectPoolManager::Clear(Ref<SceneObject> obj)
{
    // The emptied pool stays in the list, because removing it would shift the ids of the pools
    // after it.
    if (const int id = instance ? instance->GetPoolID(std::move(obj)) : NoPool; id != NoPool)
        instance->poolList[id]->Clear();
}

void ObjectPoolManager::ClearAll()
{
    if (!instance)
        return;
    for (const Ref<Pool> pool : instance->poolList)
        pool->Clear();
    // Ids given out earlier mean nothing after this; the next pool made gets id 0 again.
    instance->poolList = {};
}

int ObjectPoolManager::_New(Ref<SceneObject> obj, int count)
{
    if (!obj)
        return NoPool;
    // Each copy would hold all the copies parked before it.
    if (GetTransform().IsChildOf(obj->GetTransform()))
        throw std::invalid_argument("'" + obj->name + "' holds the pools, and cannot be pooled itself");
    // Done before the lookup, so a preset also sets the size asked of a pool that already exists.
    if (const int* presetCount = preset.Find(obj->name))
        count = *presetCount;
    if (const int id = GetPoolID(obj); id != NoPool) {
        poolList[id]->MatchObjectCount(count);
        return id;
    }
    // Listed only when warm: pools that its instances ask for in their own creation get the lower ids.
    const Ref<Pool> pool = Engine::New<Pool>(obj, GetTransform());
    pool->MatchObjectCount(count);
    poolList.Add(pool);
    // The index is worked out after the Add: if warming this pool listed two others as 0 and 1,
    // this one gets 2.
    return poolList.Count() - 1;
}

Ref<SceneObject> ObjectPoolManager::_Spawn(Ref<SceneObject> obj, Vector3 pos, Quaternion rot, float activeDuration)
{
    if (!obj) {
        Engine::Log::Info("NullReferenceException: obj unspecified");
        return nullptr;
    }
    int id = GetPoolID(obj);
    if (id == NoPool)
        id = _New(obj, ImplicitPoolSize);
    const Ref<SceneObject> spawned = poolList[id]->Spawn(pos, rot);
    // With a duration of zero or less nothing is scheduled, and the instance stays out until it is
    // returned explicitly.
    if (activeDuration > 0)
        EndLater(spawned, activeDuration, false);
    return spawned;
}

void ObjectPoolManager::_Unspawn(Ref<SceneObject> obj)
{
    // The pools are asked in turn, since the object does not tell which one it came from. One that
    // none of them accepts is destroyed, so objects made elsewhere may be passed as well.
    for (const Ref<Pool> pool : poolList)
        if (pool->Unspawn(obj))
            return;
    Engine::Destroy(obj);
}

int ObjectPoolManager::GetPoolID(Ref<SceneObject> obj) const
{
    // A cleared pool has no template, and must not match an absent one.
    for (int id = 0; !obj.IsNull() && id < poolList.Count(); ++id)
        if (poolList[id]->Template() == obj)
            return id;
    return NoPool;
}

std::uint64_t ObjectPoolManager::FindHandOut(const Ref<SceneObject>& obj) const
{
    // Zero doubles as "not out of this pool", so the search goes on to the next one.
    for (const Ref<Pool>& pool : poolList.Items())
        if (const std::uint64_t handOut = pool->HandOutOf(obj))
            return handOut;
    return 0;
}

bool ObjectPoolManager::IsHeld(const Ref<SceneObject>& obj, std::uint64_t handOut) const
{
    // An empty answer means that the pool does not know the object, and the search continues; true
    // or false settles it. An object that no pool knows counts as held, so timed ends also work on
    // unpooled objects.
    for (const Ref<Pool>& pool : poolList.Items())
        if (const std::optional<bool> held = pool->IsOutUnder(obj, handOut))
            return *held;
    return true;
}

void ObjectPoolManager::EndLater(const Ref<SceneObject>& obj, float delay, bool destroys)
{
    // A negative delay counts as zero: -1 asked for at time 10 is due at 10.
    const double due = Engine::Time::PreciseNow() + (delay > 0 ? delay : 0);
    // Records the newest hand-out number at this moment, not one looked up for this object. If
    // that is 7 and the object is returned and handed out again as 8, this entry no longer applies
    // to it.
    _timedReturns.push_back(
        {due, ++_timedReturnCount, Engine::Time::FrameCount(), Pool::LatestHandOut(), obj, destroys});
    std::ranges::push_heap(_timedReturns, ComesLater);
    // The sequence has no end of its own, so it is started by the first timed return and again
    // only if it was stopped.
    if (!_returning.IsRunning())
        _returning = StartSequence(RunTimedReturns());
}

// One sequence serves every timed return, so that a shot with a lifetime allocates no sequence of its own.
Engine::Sequence ObjectPoolManager::RunTimedReturns()
{
    for (;;) {
        co_await Engine::NextFrame();
        while (!_timedReturns.empty() && _timedReturns.front().IsDue()) {
            // pop_heap moves the earliest entry to the back, where it is taken off before anything
            // is done with it. Code run by the return may then schedule more entries without
            // disturbing this one.
            std::ranges::pop_heap(_timedReturns, ComesLater);
            const TimedReturn due = std::move(_timedReturns.back());
            _timedReturns.pop_back();
            // A parked instance is the pool's, and one handed out since is its new holder's.
            if (!IsHeld(due.object, due.latestHandOut))
                continue;
            if (due.destroys)
                Engine::Destroy(due.object);
            else
                _Unspawn(due.object);
        }
    }
}

bool ObjectPoolManager::TimedReturn::IsDue() const
{
    // The strict frame test keeps an entry from ending in the frame that scheduled it: with no
    // delay in frame 100, it is due from frame 101.
    return frame < Engine::Time::FrameCount() && due <= Engine::Time::PreciseNow();
}
