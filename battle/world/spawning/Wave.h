#pragma once

#include "engine/Engine.h"

namespace Kestrix {

class KexArea;
class Unit;

/// A run of units of one template.
class SubWave : public Engine::Object {
public:
    static void Describe(Engine::Type<SubWave>& type);

    int count = 5;
    Ref<Unit> unitPrefab;
    int monsterSn = 0; ///< Becomes each unit's configSn.
    float startDelay = 0;
    float interval = 1;
    int performType = -1; ///< The entrance that each unit plays; none below 0.
    float performDuration = 0;
    Ref<Engine::SceneObject> effectObj;
    float effectDuration = 0;
    bool relativeEffect = false;
    Vector3 effectOffset;
    Vector3 effectRotation;
    Ref<KexArea> spawnArea; ///< None: the spawner's first.
};

/// Sub-waves that spawn side by side, and the reward for killing all their units.
class Wave : public Engine::Object {
public:
    static void Describe(Engine::Type<Wave>& type);

    /// Marks it cleared and pays, at every call.
    void Completed();

    int waveID = -1;
    List<Ref<SubWave>> subWaveList{New<SubWave>()};
    int creditGain = 0;
    int scoreGain = 0;
    Ref<KexArea> spawnArea;
    int activeUnitCount = 0;
    int subWaveSpawned = 0;
    bool spawned = false;
    bool cleared = false;

private:
    friend class UnitSpawner;

    bool _spawnedAny = false;     ///< In its latest run.
    bool _awaitsClearing = false; ///< It has spawned a unit since it last paid.
};

} // namespace Kestrix
