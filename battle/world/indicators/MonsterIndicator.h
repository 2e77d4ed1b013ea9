#pragma once

#include "battle/world/indicators/IndicatorArrow.h"

namespace Engine {
class Camera;
}

namespace Kestrix {

class Unit;

/// Arrows toward the nearest off-screen hostiles, allies and hostages, and supply boxes. Its own rectangle is their
/// space.
class MonsterIndicator : public Engine::Component {
public:
    using Arrow = Scripts::UI::IndicatorArrow;

    static void Describe(Engine::Type<MonsterIndicator>& type);
    static Ref<MonsterIndicator> GetInstance();

    /// Points at the supply boxes that the scene has now.
    void FindAirDropSupply();

    Ref<Engine::Camera> HUDUICamera;
    // The limits set the number of arrows at creation; raising one later adds none.
    Ref<Arrow> normalIndicator;
    int monsterLimit = 2;
    Ref<Arrow> bossIndicator; ///< Its one copy is made and never driven.
    Ref<Arrow> supplyIndicator;
    int supplyLimit = 5;
    Ref<Arrow> hostageIndicator;
    int hostageLimit = 3;
    int maxTick = 5; ///< Frames between two searches for units.

private:
    using Arrows = std::vector<Ref<Arrow>>;
    using Units = std::vector<Ref<Unit>>;

    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override;
    void OnGameOver(bool won);

    Ref<Arrow> MakeArrow(const Ref<Arrow>& original, std::string name);
    Arrows MakeArrows(const Ref<Arrow>& original, const std::string& prefix, int count);
    void Refresh();
    void PointAtUnits(const Arrows& arrows, const Units& units);
    void PointAtSupplies();
    /// Hides the arrow when there is no target.
    void Point(const Ref<Arrow>& arrow, const Engine::Transform* target);
    std::optional<Vector2> BorderPoint(Vector2 target) const;

    Ref<Engine::Camera> mainCamera;
    Arrows normalIndicatorInstanceList;
    Arrows supplyIndicatorInstanceList;
    Arrows hostageIndicatorInstanceList;
    int tick = 0;
    std::optional<Engine::Rect> border; ///< Screen pixels; none before the first refresh.
    Vector2 plrScrPos;
    Vector3 plrWorldPos;
    Units monsterUnits;
    Units hostageUnits;
    List<Ref<Engine::SceneObject>> airDropSupplies;
    std::vector<Ref<Engine::SceneObject>> offScreenSupplies;
};

} // namespace Kestrix
