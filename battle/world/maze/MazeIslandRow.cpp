/*
 * Numbers, shows and hides the cells of one maze row, and bobs them up and down each frame. Cells
 * are taken from the child objects at creation unless the list is already filled. BuildRow must
 * run before FinishGrid, which finds the chosen cell by the ids given there. A last row is
 * special: it uses up a single id, which goes to its goal cell.
 */
#include "battle/world/maze/MazeIslandRow.h"

#include <stdexcept>

namespace {

constexpr int HalfPeriodsPerDraw = 10;

float DrawRatio()
{
    // Spreads the ratios from 0.7 to 1.2, so that neighbouring cells drift out of step.
    return 0.7f + 0.5f * Engine::Random::Value();
}

} // namespace

ENGINE_TYPE(MazeItem);
ENGINE_TYPE(MazeIslandRow, Engine::Component);

void MazeItem::Describe(Engine::Type<MazeItem>& type)
{
    type.Constructor<>()
        .Field("finished", &MazeItem::finished)
        .Field("show", &MazeItem::show)
        .Field("item", &MazeItem::item)
        .Field("id", &MazeItem::id)
        .Field("amplitudeRatio", &MazeItem::amplitudeRatio)
        .Field("shakeTimeRatio", &MazeItem::shakeTimeRatio)
        .Field("tmpTime", &MazeItem::tmpTime)
        .Field("tmpDirect", &MazeItem::tmpDirect)
        .Field("times", &MazeItem::times);
}

void MazeItem::SetShown(bool shown)
{
    show = shown;
    if (item)
        item->SetActive(shown);
}

void MazeItem::DrawRatios()
{
    amplitudeRatio = DrawRatio();
    shakeTimeRatio = DrawRatio();
}

void MazeIslandRow::Describe(Engine::Type<MazeIslandRow>& type)
{
    type.Method("BuildRow", &MazeIslandRow::BuildRow)
        .Method("FinishGrid", &MazeIslandRow::FinishGrid)
        .Method("Show", &MazeIslandRow::Show)
        .Method("HideAll", &MazeIslandRow::HideAll)
        .Field("IsShake", &MazeIslandRow::IsShake)
        .Field("IsLastRow", &MazeIslandRow::IsLastRow)
        .Field("Items", &MazeIslandRow::Items)
        .Field("amplitude", &MazeIslandRow::amplitude)
        .Field("shakeTime", &MazeIslandRow::shakeTime);
}

void MazeIslandRow::OnCreate()
{
    if (!Items.IsEmpty())
        return;
    for (const Ref<Engine::Transform>& child : GetTransform().Children()) {
        const auto cell = New<MazeItem>();
        cell->item = child->Owner();
        cell->DrawRatios();
        cell->tmpDirect = Engine::Random::Value() >= 0.5f ? 1 : -1;
        Items.Add(cell);
    }
}

int MazeIslandRow::BuildRow(int id, int finishId)
{
    if (IsLastRow) {
        MazeItem& goal = ShowGoalOnly();
        goal.id = id;
        goal.finished = id == finishId;
        return Engine::Math::WrappingAdd(id, 1);
    }
    for (const Ref<MazeItem>& cell : Items) {
        // The cell takes the old id while the counter moves on. Three cells from id 5 get 5, 6 and
        // 7, and the row answers 8.
        cell->id = std::exchange(id, Engine::Math::WrappingAdd(id, 1));
        // Any chosen id marks the whole row finished and leaves just the matching cell visible. A
        // negative one shows every cell, unfinished.
        cell->finished = finishId >= 0;
        cell->SetShown(finishId < 0 || cell->id == finishId);
    }
    return id;
}

void MazeIslandRow::FinishGrid(int finishId)
{
    // What this block sets lasts only for a negative finishId; otherwise the loop below sets every
    // cell again.
    if (IsLastRow) {
        MazeItem& goal = ShowGoalOnly();
        goal.finished = goal.id == finishId;
        // The first cell shows too, whatever the row's size.
        MazeItem& first = *Items[0];
        first.finished = first.id == finishId;
        first.SetShown(true);
    }
    if (finishId < 0)
        return;
    for (const Ref<MazeItem>& cell : Items) {
        cell->finished = true;
        cell->SetShown(cell->id == finishId);
    }
}

MazeItem& MazeIslandRow::ShowGoalOnly()
{
    if (Items.IsEmpty())
        throw std::invalid_argument("The last row of a maze needs a cell");
    // The goal is the second cell, or the first when the row has just one. The reference answered
    // stays valid because Items also holds the cell.
    const Ref<MazeItem> goal = Items[Items.Count() >= 2 ? 1 : 0];
    for (const Ref<MazeItem>& cell : Items)
        cell->SetShown(cell == goal);
    return *goal;
}

void MazeIslandRow::OnFrame()
{
    for (const Ref<MazeItem>& cell : Items)
        if (IsShake && cell && cell->item)
            Bob(*cell);
}

void MazeIslandRow::Bob(MazeItem& cell) const
{
    const float dt = Engine::Time::Delta();
    cell.tmpTime += dt;
    // The end of a half-period: the direction flips and the time restarts from zero.
    if (cell.tmpTime > cell.shakeTimeRatio * shakeTime) {
        cell.tmpTime = 0;
        cell.tmpDirect = Engine::Math::WrappingSubtract(0, cell.tmpDirect);
        cell.times = Engine::Math::WrappingAdd(cell.times, 1);
    }
    // Ten is an even number, so each draw covers five runs up and five down at one speed, which
    // roughly cancel out before the speed changes.
    if (cell.times >= HalfPeriodsPerDraw) {
        cell.times = 0;
        cell.DrawRatios();
    }
    // A step at constant speed that covers half the amplitude in one half-period. With ratios of 1
    // and the default fields, that is 20 * 0.5 / 1.8, about 5.6 units per second, or 10 units in
    // 1.8 seconds. It is added to the current position, as no resting height is stored.
    const float rise = cell.amplitudeRatio * amplitude * 0.5f / cell.shakeTimeRatio / shakeTime * dt *
                       static_cast<float>(cell.tmpDirect);
    Engine::Transform& transform = cell.item->GetTransform();
    transform.SetLocalPosition(transform.LocalPosition() + Vector3{0, rise, 0});
}
