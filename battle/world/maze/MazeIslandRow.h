#pragma once

#include "engine/Engine.h"

/// One cell of the maze map.
struct MazeItem : Engine::Object {
    static void Describe(Engine::Type<MazeItem>& type);

    void SetShown(bool shown);
    void DrawRatios();

    bool finished = false;
    bool show = true;
    Ref<Engine::SceneObject> item;
    int id = 0;
    float amplitudeRatio = 1;
    float shakeTimeRatio = 1;
    float tmpTime = 0; ///< In the current half-period of its bobbing.
    int tmpDirect = 1;
    int times = 0; ///< Half-periods since the ratios were drawn.
};

/// One row of bobbing cells: by default, its object's children.
class MazeIslandRow : public Engine::Component {
public:
    static void Describe(Engine::Type<MazeIslandRow>& type);

    /// Numbers the cells from `id` and answers the next free number. A negative `finishId`: not passed yet.
    int BuildRow(int id, int finishId);
    /// Leaves only the chosen cell.
    void FinishGrid(int finishId);
    void Show() { Owner().SetActive(true); }
    void HideAll() { Owner().SetActive(false); }

    bool IsShake = true;
    bool IsLastRow = false;
    List<Ref<MazeItem>> Items;
    float amplitude = 20;
    float shakeTime = 1.8f; ///< Half a period.

private:
    void OnCreate() override;
    void OnFrame() override;

    /// Of the last row: shows its goal cell alone and answers it. Throws when the row has no cell.
    MazeItem& ShowGoalOnly();
    void Bob(MazeItem& cell) const;
};
