/*
 * Runs one id counter through the rows in order, hiding those from maxRow on.
 */
#include "battle/world/maze/MazeMap.h"

ENGINE_TYPE(MazeMap, Engine::Component);

void MazeMap::Describe(Engine::Type<MazeMap>& type)
{
    type.Method("BuildMap", &MazeMap::BuildMap)
        .Method("FinishGrid", &MazeMap::FinishGrid)
        .Field("Rows", &MazeMap::Rows);
}

void MazeMap::BuildMap(int beginId, int maxRow, const Engine::LuaTable& finishedList)
{
    if (!finishedList)
        throw std::invalid_argument("finishedList must be a table");
    int id = beginId;
    for (int index = 0; index < Rows.Count(); ++index) {
        const Ref<MazeIslandRow> row = Rows[index];
        // An empty slot uses up no ids but still counts as a row for maxRow and finishedList.
        if (!row)
            continue;
        if (index >= maxRow) {
            row->HideAll();
            continue;
        }
        row->Show();
        // Must be set before BuildRow, which branches on it.
        row->IsLastRow = index == maxRow - 1;
        // Lua counts from 1, so row 0 reads entry 1. Rows past the list's end get -1, meaning not
        // passed.
        id = row->BuildRow(id, index < finishedList.Length() ? finishedList.Get<int>(index + 1) : -1);
    }
}
