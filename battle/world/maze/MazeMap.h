#pragma once

#include "battle/world/maze/MazeIslandRow.h"
#include "engine/script/LuaValue.h"

/// The progress map of a maze, which the scripts build.
class MazeMap : public Engine::Component {
public:
    static void Describe(Engine::Type<MazeMap>& type);

    /// Shows and numbers the first `maxRow` rows. Entry k of `finishedList` is the cell chosen in row k, from 1.
    void BuildMap(int beginId, int maxRow, const Engine::LuaTable& finishedList);
    /// `index` counts from 0, and throws when out of range.
    void FinishGrid(int index, int id) { Rows[index]->FinishGrid(id); }

    List<Ref<MazeIslandRow>> Rows;
};
