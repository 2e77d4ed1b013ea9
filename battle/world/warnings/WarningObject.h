#pragma once

#include "engine/Engine.h"

class ResModuleUtility;

namespace Engine {
class AudioClip;
}

namespace Kestrix {

class Unit;

/// A marker that telegraphs an attack. Its owner arms it, ticks it every frame, and passes on stuns and cancellations.
class WarningObject : public Engine::Object {
public:
    static void Describe(Engine::Type<WarningObject>& type);

    void Preload(Ref<ResModuleUtility> utility);
    /// Forgets the template and clears its pool, shown markers included.
    void Deref();
    /// Arms it; `applyPos` is the point that the attack aims at.
    void Init(Ref<Unit> srcUnit, Vector3 applyPos, float delayOffset = 0);
    void Update(Ref<Unit> srcUnit, Vector3 applyPos);
    /// Stretches whichever of the delay and the showing is running.
    void Pause(float stun);
    void Interrupt();
    /// For an owner that stops ticking it: a shown marker still goes when its time is up.
    void LetGo();
    /// Takes the settings of `source`, not its marker or its timers.
    void Clone(const WarningObject& source);

    Ref<Engine::SceneObject> prefab; ///< Loaded by Preload, or set by the owner.
    std::string prefabName;
    Vector3 scale = Vector3::One;
    bool putOnTarget = false;
    bool relative = false;            ///< Attached to the source unit.
    int relativeSlot = 0;             ///< Of the unit's slots, from 1.
    bool relativeTemporarily = false; ///< Detached again once placed.
    bool attachToTurret = false;
    Vector3 positionOffset;
    Vector3 rotationOffset;
    float delay = 0;
    float duration = 2; ///< 0 or less: it stays until Deref.
    Ref<Engine::AudioClip> sound;

private:
    void Show(const Ref<Unit>& srcUnit, Vector3 applyPos);
    void PlaceAt(Unit& unit, Engine::Transform& marker) const;
    void AttachTo(Unit& unit, Engine::Transform& marker) const;
    Engine::Transform& ParentOn(Unit& unit) const;
    void RemoveMarker();
    /// Only while the pool still has it out for this warning: another warning of the template may have it now.
    void DestroyMarker() const;

    Ref<Engine::SceneObject> instance;
    std::uint64_t _handOut = 0; ///< The pool's number for the hand-out that gave it `instance`.
    float restDelay = 0;
    float restDuration = 0;
};

} // namespace Kestrix
