/*
 * Lays the items out in a column, then slides the whole column while the item at its leading end
 * is put back at the other, so that a few items pass for an endless reel. StartTurn fixes the
 * distance once; OnFrame follows the curve towards it and calls ChangePos as items go by. Each
 * StartTurn runs Init first, which rebuilds transQueue and puts the reel back at zero.
 */
#include "render/displays/RandomTurntable.h"

#include "content/audio/AudioManager.h"
#include "content/resources/ResModuleUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"
#include "ui/modules/UIMod.h"

ENGINE_TYPE(RandomTurntable, Engine::Component);

namespace {

/// Every spin passes this many items more, however many the reel has.
constexpr float ExtraItems = 6;

} // namespace

void RandomTurntable::Describe(Engine::Type<RandomTurntable>& type)
{
    using Self = RandomTurntable;
    type.Field("uIMod", &Self::uIMod)
        .Field("TurnSoundPath", &Self::TurnSoundPath)
        .Field("Direction", &Self::Direction)
        .Field("DurationTime", &Self::DurationTime)
        .Field("CylinderNum", &Self::CylinderNum)
        .Field("Curve", &Self::Curve)
        .Field("LayoutGroup", &Self::LayoutGroup)
        .Field("Offset", &Self::Offset)
        .Field("IsStart", &Self::IsStart)
        .Field("StartShow", &Self::StartShow)
        .Field("transformList", &Self::transformList)
        .Method("Init", &Self::Init)
        .Method("StartTurn", &Self::StartTurn)
        .Holds(&Self::finishCallBack, &Self::transQueue);
}

void RandomTurntable::Init()
{
    auto items = transformList.Snapshot();
    // Checked before anything is changed, so a throw leaves the present layout as it was.
    if (items.empty() || std::ranges::any_of(items, std::logical_not()))
        throw std::invalid_argument("the reel's transformList is empty, or one of its items is missing");
    if (LayoutGroup) {
        space = LayoutGroup->Spacing();
        LayoutGroup->SetEnabled(false);
    }
    weith = std::abs(items.front()->Size().y);
    GetTransform().SetLocalPosition({});

    float place = 0;
    for (const Ref<Engine::RectTransform>& item : items) {
        item->SetLocalPosition({0, -weith * place - space * place, 0});
        if (item->Size().y <= 0)
            item->SetSizeDelta({weith, weith});
        ++place;
    }
    // The queue must start with the item that leaves first: the top one when the reel moves up,
    // the bottom one when it moves down.
    if (!Direction)
        std::ranges::reverse(items);
    transQueue = std::move(items);
}

void RandomTurntable::StartTurn(int id, Engine::Action act)
{
    Init();
    timeTurn = 0;
    finishCallBack = std::move(act);
    enqueneTimes = 0;
    directionNum = Direction ? 1 : -1;
    // With a pitch of 130 (height 100, gap 30), five items, three turns, Offset 2 and StartShow 0,
    // an upward spin to item 2 covers 130 * 8 + 130 * 15 + 60 = 3050 units.
    const float localLength = Pitch() * (static_cast<float>(std::int64_t{id} - StartShow) * directionNum + ExtraItems);
    const float wholeTurns = Pitch() * static_cast<float>(transQueue.size()) * static_cast<float>(CylinderNum);
    targetLength = space * directionNum * Offset + (localLength + wholeTurns);
    PlayTurnSound();
    IsStart = true;
}

void RandomTurntable::PlayTurnSound() const
{
    if (uIMod && uIMod->resUtility && !TurnSoundPath.empty() && AudioManager::instance)
        AudioManager::instance->PlaySound(TurnSoundPath, uIMod->resUtility->moduleName, false);
}

void RandomTurntable::OnFrame()
{
    if (!IsStart)
        return;
    timeTurn += Engine::Time::UnscaledDelta();
    // The reel stays where the last frame left it.
    if (timeTurn > DurationTime) {
        // Cleared before the call, so that a spin started by the callback keeps running.
        IsStart = false;
        return finishCallBack();
    }

    // The quotient keeps its fraction: at a pitch of 130 the first item is recycled once the reel
    // has moved 1 unit, the second at 131. A frame recycles at most one item.
    const float itemsPassed = std::trunc(std::abs(GetTransform().LocalPosition().y)) / Pitch();
    if (itemsPassed > static_cast<float>(enqueneTimes)) {
        ++enqueneTimes;
        ChangePos();
    }
    const float progress = Curve.Evaluate(timeTurn / DurationTime);
    GetTransform().SetLocalPosition(Vector3::Lerp({}, Vector3::Up * targetLength * directionNum, progress));
}

void RandomTurntable::ChangePos()
{
    if (transQueue.empty())
        return;
    // Both places are local to the reel, so its own movement does not enter into the sum.
    transQueue.front()->SetLocalPosition(transQueue.back()->LocalPosition() + Vector3::Up * -directionNum * Pitch());
    std::rotate(transQueue.begin(), transQueue.begin() + 1, transQueue.end());
}
