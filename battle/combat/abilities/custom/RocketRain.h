#pragma once

#include "battle/combat/abilities/custom/CustomAbilityBase.h"

/// Fires shots one by one at random cells of a grid that lies `range` ahead, then removes itself.
class RocketRain : public Kestrix::CustomAbilityBase {
public:
    static void Describe(Engine::Type<RocketRain>& type);

    float borderWidth = 10;
    float borderHeight = 10;
    float cellSize = 5;
    int rounds = 5;
    float shotDelay = 0.5f;

private:
    void OnEnable() override;
    void OnDisable() override { StopAllSequences(); }
    void OnDebugDraw() override;

    Engine::Sequence Rain();
    Vector3 AreaCenter() const;
    /// Measured from the area's first corner.
    Vector3 AreaPoint(Vector3 center, float across, float ahead) const;
    float RandomCellCenter(float border) const;
    void ChooseAimPoints();

    Vector3 _center;
    std::vector<Vector3> _randPoints;
};
