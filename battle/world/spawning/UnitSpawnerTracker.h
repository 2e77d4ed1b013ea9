#pragma once

#include "engine/Engine.h"

namespace Kestrix {

class UnitSpawner;

/// The spawners that still have work to do.
class UnitSpawnerTracker {
public:
    static void AddSpawner(UnitSpawner& spawner);
    static void RemoveSpawner(UnitSpawner& spawner);
    /// The live list, until the next scan replaces it.
    static List<Ref<UnitSpawner>> GetAllSpawnerList() { return allSpawnerList; }
    static int GetSpawnerCount() { return allSpawnerList.Count(); }
    /// A new list of every spawner on an active object.
    static void ScanForSpawner();
    /// The same as a scan: it does not empty the list.
    static void Clear() { ScanForSpawner(); }

    static inline List<Ref<UnitSpawner>> allSpawnerList;
};

} // namespace Kestrix
