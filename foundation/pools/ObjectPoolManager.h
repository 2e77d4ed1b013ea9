#pragma once

#include "engine/scene/SceneObject.h"

/// One pool of scene objects per template, for all that a battle makes and drops in numbers. It goes with its scene.
/// A transform stands for its scene object. Once a pool is warm, spawning and returning allocate nothing.
class ObjectPoolManager : public Engine::Component {
public:
    class Pool;
    using SceneObject = Engine::SceneObject;
    using Transform = Engine::Transform;

    static constexpr int NoPool = -1;
    /// As an active duration: the instance stays out until it is returned.
    static constexpr float UntilReturned = -1;

    static void Describe(Engine::Type<ObjectPoolManager>& type);

    /// Makes the manager unless a live one exists.
    static void Init();
    /// The parent of the parked instances.
    static Ref<Transform> GetOPMTransform();
    /// Templates of that name are pre-warmed to this count, whatever New is told.
    static void Preset(const std::string& name, int count);

    /// Makes or tops up the template's pool and answers its id; NoPool for an absent template.
    static int New(Ref<SceneObject> obj, int count);
    static int New(Ref<Transform> obj, int count);

    /// Null for an absent template. A positive `activeDuration` returns the instance after that many game seconds.
    static Ref<SceneObject> Spawn(Ref<SceneObject> obj, Vector3 pos, Quaternion rot,
                                  float activeDuration = UntilReturned);
    static Ref<Transform> Spawn(Ref<Transform> obj, Vector3 pos, Quaternion rot, float activeDuration = UntilReturned);
    static Ref<SceneObject> Spawn(Ref<SceneObject> obj, float activeDuration = UntilReturned);
    static Ref<Transform> Spawn(Ref<Transform> obj, float activeDuration = UntilReturned);

    /// Parks an instance; an object of no pool is destroyed. Harmless for a parked or absent one, and for one whose
    /// destroy is pending, which goes at its time.
    static void Unspawn(Ref<SceneObject> obj);
    static void Unspawn(Ref<Transform> obj);
    /// After `delay` game seconds, next frame at the earliest. Dropped if the instance is handed out anew meanwhile.
    static void Unspawn(Ref<SceneObject> obj, float delay);
    static void Unspawn(Ref<Transform> obj, float delay);
    /// Destroys an instance after `delay` game seconds, next frame at the earliest, unless it is handed out anew
    /// meanwhile: then it belongs to its new holder. For a holder that lets go of what it still times.
    static void DestroyLater(Ref<SceneObject> obj, float delay);
    /// The number of the instance's latest hand-out, counted across all pools; 0 for an object that no pool handed
    /// out. A holder that keeps the number can tell whether the instance has gone to someone else since.
    static std::uint64_t HandOutOf(const Ref<SceneObject>& obj);
    /// Whether the instance is still out under that hand-out: one that has gone back to its pool, or out again since,
    /// belongs to the pool or to its new holder, and the old holder must not end it. True for an object of no pool.
    static bool StillHeld(const Ref<SceneObject>& obj, std::uint64_t handOut);

    /// Destroys the template's instances, handed-out ones too. Its pool id is not used again until ClearAll.
    static void Clear(Ref<SceneObject> obj);
    static void ClearAll();

    int _New(Ref<SceneObject> obj, int count);
    Ref<SceneObject> _Spawn(Ref<SceneObject> obj, Vector3 pos, Quaternion rot, float activeDuration);
    void _Unspawn(Ref<SceneObject> obj);
    int GetPoolID(Ref<SceneObject> obj) const;

    static inline Ref<ObjectPoolManager> instance;
    static inline Dictionary<std::string, int> preset;
    List<Ref<Pool>> poolList;

private:
    struct TimedReturn {
        bool IsDue() const;

        double due;
        std::uint64_t order;
        int frame;
        std::uint64_t latestHandOut; ///< When it was asked for. A later one gives the instance a new user.
        Ref<SceneObject> object;
        bool destroys; ///< Rather than parks it.
    };

    void OnCreate() override;
    void EndLater(const Ref<SceneObject>& obj, float delay, bool destroys);
    Engine::Sequence RunTimedReturns();
    std::uint64_t FindHandOut(const Ref<SceneObject>& obj) const;
    bool IsHeld(const Ref<SceneObject>& obj, std::uint64_t handOut) const;

    std::vector<TimedReturn> _timedReturns; ///< A heap, the earliest on top.
    std::uint64_t _timedReturnCount = 0;
    Engine::Sequence _returning;
};
