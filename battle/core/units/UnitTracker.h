#pragma once

#include "battle/core/units/Unit.h"

namespace Engine {
class Camera;
}

namespace Kestrix {

/// The battle's live units in order of registration, and the searches among them. Ties go to the earlier unit.
/// Distances are to a unit's bounds, and ranges are strict. A search replaces the contents of its `res`, so a vector
/// that is kept between calls makes it free of allocations.
class UnitTracker {
public:
    using Units = std::vector<Ref<Unit>>;

    /// Orders units nearest to `playerPos` first, and absent ones after every unit.
    class UnitComparer : public Engine::Object {
    public:
        static void Describe(Engine::Type<UnitComparer>& type);

        /// Negative when `a` comes first, positive when `b` does. A distance that is not a number counts as the
        /// farthest, so that a sort stays well ordered.
        int Compare(const Ref<Unit>& a, const Ref<Unit>& b) const;

        Vector3 playerPos;
    };

    static void Describe(Engine::Type<UnitTracker>& type);

    /// The one that the window queries sort with; each of them moves its `playerPos`.
    static UnitComparer& GetUnitComparer();

    static void AddUnit(Unit& unit);
    static void RemoveUnit(Ref<Unit> unit);
    /// A list obtained earlier keeps its units.
    static void Clear() { allUnitList = {}; }
    /// The registry itself.
    static List<Ref<Unit>> GetAllUnitList() { return allUnitList; }
    /// Living, active, hostile monsters.
    static int GetHostileUnitCount();

    /// The best aim level, then the nearest, among the hostiles that `self` can see. Units on an ignored layer are
    /// never chosen and block the view.
    static Ref<Unit> GetNearestHostile(Ref<Unit> self, Vector3 pos, float distance, std::span<const int> ignoreLayer,
                                       bool bMustInWindow);
    /// The best aim level, then the fewest hit points. Walls do not matter.
    static Ref<Unit> GetWeakestHostile(Ref<Unit> self, Vector3 pos, float distance, bool bMustInWindow);
    static void FindTargetsInRange(const Unit& self, float range, UnitType unitTypes, Units& res);
    static Ref<Unit> FindNearestTargetInRange(const Unit& self, float range, UnitType unitTypes);
    static List<Ref<Unit>> GetTargetHome();
    static List<Ref<Unit>> GetUnitsByType(UnitType uTypes);

    // For the off-screen indicators: despite their names, these find what is outside the screen, nearest first.

    static void GetNearestHostileInWindow(const Engine::Camera& main, Vector3 playerPos, int limit, Units& res);
    static void GetNearestOthersInWindow(const Engine::Camera& main, Vector3 playerPos, UnitType type, int limit,
                                         Units& res);
    /// In list order, and also from behind the camera.
    static void GetGameObjectsOutOfWindow(const Engine::Camera& main, const List<Ref<Engine::SceneObject>>& gos,
                                          std::vector<Ref<Engine::SceneObject>>& res);

    /// Whether nothing on the layers of `blockMask` stands between two places, at chest height.
    static bool IsSightClear(Vector3 from, Vector3 to, int blockMask);

    static inline Ref<UnitComparer> unitComparer; ///< Made on first use.
    static inline List<Ref<Unit>> allUnitList;
    static inline Vector2 border_offset; ///< The window's inset from each side of the screen, in pixels.
};

} // namespace Kestrix
