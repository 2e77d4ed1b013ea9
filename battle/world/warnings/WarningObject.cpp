/*
 * Runs a marker through two countdowns, the delay and then the showing, both ticked by Update.
 * Init either shows the marker at once or leaves the delay running; Show takes an instance from
 * the pool, places it and starts the second countdown. Since the pool can hand the same instance
 * out again, the hand-out number is kept with it and checked before the marker is removed.
 */
#include "battle/world/warnings/WarningObject.h"

#include "battle/core/units/Unit.h"
#include "battle/world/audio/AudioManager.h"
#include "battle/world/warnings/WarningEfxController.h"
#include "content/resources/ResModuleUtility.h"
#include "engine/media/AudioClip.h"
#include "foundation/pools/ObjectPoolManager.h"

namespace Kestrix {
namespace {

/// True in the frame in which a running countdown ends.
bool CountDown(float& rest)
{
    // The first test keeps a finished countdown from firing again. From 0.03 with frames of 0.02,
    // the first call leaves 0.01 and is false, the second leaves -0.01 and is true, and the third
    // is false.
    return rest > 0 && (rest -= Engine::Time::Delta()) <= 0;
}

} // namespace

ENGINE_TYPE(WarningObject);

void WarningObject::Describe(Engine::Type<WarningObject>& type)
{
    type.Field("prefab", &WarningObject::prefab, Engine::ScriptOnly)
        .Field("prefabName", &WarningObject::prefabName)
        .Field("scale", &WarningObject::scale)
        .Field("putOnTarget", &WarningObject::putOnTarget)
        .Field("relative", &WarningObject::relative)
        .Field("relativeSlot", &WarningObject::relativeSlot)
        .Field("relativeTemporarily", &WarningObject::relativeTemporarily)
        .Field("attachToTurret", &WarningObject::attachToTurret)
        .Field("positionOffset", &WarningObject::positionOffset)
        .Field("rotationOffset", &WarningObject::rotationOffset)
        .Field("delay", &WarningObject::delay)
        .Field("duration", &WarningObject::duration)
        .Field("sound", &WarningObject::sound)
        .Holds(&WarningObject::instance);
}

void WarningObject::Preload(Ref<ResModuleUtility> utility)
{
    // First, so that the old template is dropped even when there is no name to load.
    Deref();
    if (!utility || Engine::Strings::Trim(prefabName).empty())
        return;
    prefab = utility->LoadPrefab(prefabName);
    if (prefab)
        ObjectPoolManager::New(prefab, 1);
}

void WarningObject::Deref()
{
    // Before the reference is dropped, since the pool is found by its template.
    ObjectPoolManager::Clear(prefab);
    prefab = nullptr;
}

void WarningObject::Init(Ref<Unit> srcUnit, Vector3 applyPos, float delayOffset)
{
    // A delay of 0.5 with an offset of -0.5 shows the marker at once; with an offset of 0.3,
    // Update shows it after 0.8 seconds.
    restDelay = delay + delayOffset;
    if (!prefab || restDelay > 0)
        return;
    Show(srcUnit, applyPos);
    // Only here: a delayed warning keeps its template's lifetime.
    if (const auto controller = instance ? instance->GetComponentInChildren<WarningEfxController>() : nullptr)
        controller->SetDuration(duration);
}

void WarningObject::Update(Ref<Unit> srcUnit, Vector3 applyPos)
{
    // The countdown comes first in the test, so it runs down without a template too. A marker
    // shown here already loses this frame's time in the next step.
    if (CountDown(restDelay) && prefab)
        Show(srcUnit, applyPos);
    if (CountDown(restDuration))
        DestroyMarker();
}

void WarningObject::Pause(float stun)
{
    // Only a running countdown is stretched: adding to one that has ended would start it again and
    // show the marker twice.
    if (restDelay > 0)
        restDelay += stun;
    if (restDuration > 0)
        restDuration += stun;
}

void WarningObject::Interrupt()
{
    // Ends a pending delay too, or Update would still show the marker later.
    restDelay = 0;
    RemoveMarker();
}

void WarningObject::LetGo()
{
    // Set to zero, so that a later Interrupt or tick leaves the marker to the pool's timer.
    const float rest = std::exchange(restDuration, 0.f);
    if (rest > 0 && instance && ObjectPoolManager::StillHeld(instance, _handOut))
        ObjectPoolManager::DestroyLater(instance, rest);
}

void WarningObject::RemoveMarker()
{
    // At zero or less, the marker is either gone already or meant to stay.
    if (std::exchange(restDuration, 0) > 0)
        DestroyMarker();
}

void WarningObject::DestroyMarker() const
{
    if (ObjectPoolManager::StillHeld(instance, _handOut))
        Engine::Destroy(instance);
}

void WarningObject::Clone(const WarningObject& source)
{
    // The assignment copies the runtime fields as well, so this warning's own are set aside and
    // put back; otherwise two warnings would claim one marker.
    const auto running = std::tuple(instance, _handOut, restDelay, restDuration);
    *this = source;
    std::tie(instance, _handOut, restDelay, restDuration) = running;
}

void WarningObject::Show(const Ref<Unit>& srcUnit, Vector3 applyPos)
{
    // The earlier marker must go before its reference and number are overwritten.
    RemoveMarker();
    restDuration = duration;
    instance = ObjectPoolManager::Spawn(prefab, applyPos, {});
    _handOut = ObjectPoolManager::HandOutOf(instance);
    if (!instance)
        return;
    Engine::Transform& marker = instance->GetTransform();
    if (srcUnit && !putOnTarget)
        PlaceAt(*srcUnit, marker);
    if (srcUnit && relative)
        AttachTo(*srcUnit, marker);
    // After the attaching, so that the scale is relative to the parent the marker ends up with.
    marker.SetLocalScale(scale);
    AudioManager::PlaySound(sound);
}

void WarningObject::PlaceAt(Unit& unit, Engine::Transform& marker) const
{
    // The position offset is added along the world's axes, so it does not turn with the turret.
    if (attachToTurret && unit.turretObj) {
        marker.SetPositionAndRotation(unit.Position() + positionOffset,
                                      unit.turretObj->Rotation() * Quaternion::Euler(rotationOffset));
    } else {
        marker.SetPositionAndRotation(unit.Position(), unit.GetTransform().Rotation());
    }
}

void WarningObject::AttachTo(Unit& unit, Engine::Transform& marker) const
{
    marker.SetParent(ParentOn(unit));
    if (!putOnTarget)
        marker.SetLocalPosition(positionOffset);
    marker.SetLocalEulerAngles(rotationOffset);
    // The unit then served only to place the marker, which no longer follows it.
    if (relativeTemporarily)
        marker.SetParent(nullptr);
}

Engine::Transform& WarningObject::ParentOn(Unit& unit) const
{
    if (attachToTurret && unit.turretObj)
        return *unit.turretObj;
    // With three slots, 1 to 3 pick the indices 0 to 2; 0, 4 or an empty slot falls back to the
    // unit itself.
    if (relativeSlot >= 1 && relativeSlot <= unit.relativeSlots.Count()) {
        if (const Ref<Engine::SceneObject>& slot = unit.relativeSlots[relativeSlot - 1])
            return slot->GetTransform();
    }
    return unit.GetTransform();
}

} // namespace Kestrix
