#include "foundation/pools/Pool.h"

#include "engine/Engine.h"
#include "engine/scene/Scenes.h"

#include <map>

ENGINE_TYPE(ObjectPoolManager::Pool);

using Engine::SceneObject;

void ObjectPoolManager::Pool::Describe(Engine::Type<Pool>& type)
{
    type.Holds(&Pool::_template, &Pool::_parking, &Pool::_instances, &Pool::_inactiveList);
}

ObjectPoolManager::Pool::Pool(Ref<SceneObject> original, Ref<Transform> parking)
    : _template(std::move(original)), _parking(std::move(parking))
{}

// An instance's callbacks may come back into the pool, so the books are put right before each activation.
Ref<SceneObject> ObjectPoolManager::Pool::Spawn(Vector3 pos, Quaternion rot)
{
    const Instance handedOut{++_handOuts, true};
    Ref<SceneObject> instance = TakeParked();
    if (!instance) {
        if (_instances.size() >= _nextSweep)
            ForgetDestroyed();
        instance = Engine::Instantiate(_template, pos, rot);
        _instances[instance] = handedOut;
        return instance;
    }
    _instances[instance] = handedOut;
    instance->GetTransform().SetParent(nullptr);
    instance->GetTransform().SetPositionAndRotation(pos, rot);
    if (Engine::Scene& scene = Engine::Scenes::Active(); instance->GetScene() != &scene)
        Engine::Scenes::MoveToScene(*instance, scene);
    instance->SetActive(true);
    return instance;
}

bool ObjectPoolManager::Pool::Unspawn(const Ref<SceneObject>& obj)
{
    if (!obj)
        return true;
    const auto found = _instances.find(obj);
    if (found == _instances.end())
        return false;
    // It goes at its time wherever it is; parked, it would go from under its next holder.
    if (obj->IsDestroyPending())
        return true;
    if (std::exchange(found->second.isOut, false))
        Park(obj);
    return true;
}

void ObjectPoolManager::Pool::MatchObjectCount(int count)
{
    if (count > cap)
        return;
    ForgetDestroyed();
    while (_template && std::ssize(_instances) < count) {
        const Ref<SceneObject> instance = Engine::Instantiate(_template);
        _instances[instance] = {};
        Park(instance);
    }
}

int ObjectPoolManager::Pool::GetTotalObjectCount()
{
    ForgetDestroyed();
    return static_cast<int>(_instances.size());
}

void ObjectPoolManager::Pool::Clear()
{
    _template = nullptr;
    // In creation order, so that the order of their callbacks does not depend on addresses.
    std::map<int, Ref<SceneObject>> doomed;
    for (const auto& entry : _instances)
        doomed[entry.first->InstanceId()] = entry.first;
    for (const auto& entry : doomed)
        Engine::Destroy(entry.second);
    _instances.clear();
    _inactiveList.clear();
    _firstInactive = 0;
}

std::uint64_t ObjectPoolManager::Pool::HandOutOf(const Ref<SceneObject>& obj) const
{
    const auto found = _instances.find(obj);
    return found == _instances.end() ? 0 : found->second.handOut;
}

std::optional<bool> ObjectPoolManager::Pool::IsOutUnder(const Ref<SceneObject>& obj, std::uint64_t handOut) const
{
    const auto found = _instances.find(obj);
    if (found == _instances.end())
        return std::nullopt;
    return found->second.isOut && found->second.handOut <= handOut;
}

void ObjectPoolManager::Pool::Park(Ref<SceneObject> obj)
{
    obj->SetActive(false);
    obj->GetTransform().SetParent(_parking);
    _inactiveList.push_back(std::move(obj));
}

Ref<SceneObject> ObjectPoolManager::Pool::TakeParked()
{
    Ref<SceneObject> taken;
    while (!taken && _firstInactive < _inactiveList.size()) {
        taken = std::move(_inactiveList[_firstInactive++]);
        // Destroyed while parked, or about to be: it leaves the queue, and the books once it has gone.
        if (taken && taken->IsDestroyPending())
            taken = nullptr;
    }
    // Closing the gap only once it is half the queue keeps the cost per instance constant.
    if (2 * _firstInactive >= _inactiveList.size()) {
        _inactiveList.erase(_inactiveList.begin(), _inactiveList.begin() + static_cast<std::ptrdiff_t>(_firstInactive));
        _firstInactive = 0;
    }
    return taken;
}

void ObjectPoolManager::Pool::ForgetDestroyed()
{
    std::erase_if(_instances, [](const auto& entry) { return !entry.first; });
    _nextSweep = 2 * _instances.size();
}
