#pragma once

#include "engine/Engine.h"

namespace Kestrix {

/// The monsters that any shot of the battle has bounced on. A kill, a move of the player or a new target empties it.
class SOBounceManager : public Engine::Object {
public:
    static void CreateInstance();
    static void DestroyManager();
    /// Made on first use.
    static SOBounceManager& GetInstance();

    /// False when it is absent or listed already.
    static bool AddMonster(const Ref<Engine::Collider>& col);
    /// True for an absent collider too.
    static bool Contains(const Ref<Engine::Collider>& col);
    static void RemoveMonster(const Ref<Engine::Collider>& col);
    static void Clear();
    /// The list itself.
    static List<Ref<Engine::Collider>> GetBounceMonsters();
    /// The list has no limit: this only makes sure that it exists.
    static void ResetLimit(int lim);

    List<Ref<Engine::Collider>> bouncedMonsterList;

private:
    static inline Ref<SOBounceManager> _instance;
};

} // namespace Kestrix
