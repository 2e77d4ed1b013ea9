/*
 * Keeps arrows along a frame inset from the screen's edges, pointing toward units and supply
 * boxes. Creation clones the arrows once; afterwards the arrow at index i serves the target at
 * index i, or hides when there is none. Units come from a search repeated every few frames, while
 * their positions are read afresh each frame. Supply boxes come from a list that FindAirDropSupply
 * must fill. The first search also sets the border, and until then no arrow can be placed.
 */
#include "battle/world/indicators/MonsterIndicator.h"

#include "battle/core/control/GameControl.h"
#include "battle/core/hub/Kex.h"
#include "battle/core/player/UnitPlayer.h"
#include "battle/core/support/VectorUtilities.h"
#include "battle/core/units/UnitTracker.h"
#include "battle/world/collectibles/AirDropSupply.h"
#include "battle/world/hud/UI.h"
#include "engine/device/Screen.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/RectTransform.h"

namespace Kestrix {
namespace {

/// From the screen's edges to the arrows, in pixels.
constexpr Vector2 border_offset{100, 100};

// The component created last, since OnCreate overwrites it without a test.
Ref<MonsterIndicator> instance;
const Engine::ResetHook reset([] { instance = nullptr; });

} // namespace

ENGINE_TYPE(MonsterIndicator, Engine::Component);

void MonsterIndicator::Describe(Engine::Type<MonsterIndicator>& type)
{
    using T = MonsterIndicator;
    type.StaticMethod("GetInstance", &GetInstance)
        .Method("FindAirDropSupply", &T::FindAirDropSupply)
        .Field("HUDUICamera", &T::HUDUICamera)
        .Field("normalIndicator", &T::normalIndicator)
        .Field("monsterLimit", &T::monsterLimit)
        .Field("bossIndicator", &T::bossIndicator)
        .Field("supplyIndicator", &T::supplyIndicator)
        .Field("supplyLimit", &T::supplyLimit)
        .Field("hostageIndicator", &T::hostageIndicator)
        .Field("hostageLimit", &T::hostageLimit)
        .Field("maxTick", &T::maxTick, Engine::TemplateOnly)
        .Holds(&T::mainCamera, &T::normalIndicatorInstanceList, &T::supplyIndicatorInstanceList,
               &T::hostageIndicatorInstanceList, &T::monsterUnits, &T::hostageUnits, &T::airDropSupplies,
               &T::offScreenSupplies);
}

Ref<MonsterIndicator> MonsterIndicator::GetInstance()
{
    return instance ? instance : nullptr;
}

void MonsterIndicator::FindAirDropSupply()
{
    // Starting from empty keeps a second call from adding the same boxes twice. A box that appears
    // later needs another call.
    airDropSupplies.Clear();
    for (const Ref<AirDropSupply>& supply : Engine::SceneObject::FindAll<AirDropSupply>())
        airDropSupplies.Add(supply->Owner());
}

void MonsterIndicator::OnCreate()
{
    instance = this;
    normalIndicatorInstanceList = MakeArrows(normalIndicator, "monsterIndicator_", monsterLimit);
    supplyIndicatorInstanceList = MakeArrows(supplyIndicator, "supplyIndicator_", supplyLimit);
    hostageIndicatorInstanceList = MakeArrows(hostageIndicator, "hostageIndicator_", hostageLimit);
    if (bossIndicator)
        MakeArrow(bossIndicator, "bossIndicator");
}

Ref<MonsterIndicator::Arrow> MonsterIndicator::MakeArrow(const Ref<Arrow>& original, std::string name)
{
    // Placed under this transform because Point hands UpdateWidget positions in this rectangle's
    // local space.
    const Ref<Arrow> arrow = Engine::Instantiate(original, GetTransform());
    arrow->Owner().name = std::move(name);
    return arrow;
}

MonsterIndicator::Arrows MonsterIndicator::MakeArrows(const Ref<Arrow>& original, const std::string& prefix, int count)
{
    Arrows arrows;
    // A missing original or a count of zero or less gives an empty list, and the loops over arrows
    // then do nothing. A limit of 2 gives monsterIndicator_0 and monsterIndicator_1.
    for (int i = 0; original && i < count; ++i)
        arrows.push_back(MakeArrow(original, prefix + std::to_string(i)));
    return arrows;
}

void MonsterIndicator::OnEnable()
{
    mainCamera = Engine::Camera::Main();
    Kex::onGameOverE.Add({this, &MonsterIndicator::OnGameOver});
}

void MonsterIndicator::OnDisable()
{
    Kex::onGameOverE.Remove({this, &MonsterIndicator::OnGameOver});
}

void MonsterIndicator::OnGameOver(bool)
{
    // The list has to be emptied as well as the arrows hidden: with boxes left in it, the next
    // frame's PointAtSupplies could switch their arrows on again.
    airDropSupplies.Clear();
    for (const Ref<Arrow>& arrow : supplyIndicatorInstanceList)
        Point(arrow, nullptr);
}

void MonsterIndicator::OnFrame()
{
    const Ref<UnitPlayer> player = GameControl::GetPlayer();
    // The camera may have been enabled after the HUD.
    if (!player || (!mainCamera && !(mainCamera = Engine::Camera::Main())))
        return;
    // Both positions must be current before any arrow is pointed: Point measures distance from the
    // world position, and BorderPoint draws its line from the screen position.
    plrWorldPos = player->GetTransform().Position();
    plrScrPos = mainCamera->WorldToScreenPoint(plrWorldPos).XY();
    // With maxTick at 5 and tick starting at 0, the first search falls in the sixth frame that
    // gets this far. The counter is then reset and raised to 1 in the same frame, so the next
    // search comes five frames later.
    if (tick >= maxTick)
        Refresh();
    // Before the first refresh there are no units to point at, and the unit arrows keep the active
    // state they were cloned with.
    if (border) {
        PointAtUnits(normalIndicatorInstanceList, monsterUnits);
        PointAtUnits(hostageIndicatorInstanceList, hostageUnits);
    }
    ++tick;
    PointAtSupplies();
}

void MonsterIndicator::Refresh()
{
    UnitTracker::GetNearestHostileInWindow(*mainCamera, plrWorldPos, monsterLimit, monsterUnits);
    UnitTracker::GetNearestOthersInWindow(*mainCamera, plrWorldPos, UnitType::Ally | UnitType::Hostage, hostageLimit,
                                          hostageUnits);
    // Measured again at each refresh, so a changed screen size is picked up. A 1920 by 1080 screen
    // gives a frame from (100, 100) to (1820, 980).
    border = Engine::Rect::FromMinMax(border_offset, Engine::Screen::Size() - border_offset);
    tick = 0;
}

void MonsterIndicator::PointAtUnits(const Arrows& arrows, const Units& units)
{
    // The list can be several frames old, so a unit may have gone or died since the search. Its
    // arrow then hides while the others keep their targets.
    for (std::size_t i = 0; i < arrows.size(); ++i)
        Point(arrows[i], i < units.size() && units[i] && !units[i]->IsDead() ? &units[i]->GetTransform() : nullptr);
}

void MonsterIndicator::PointAtSupplies()
{
    // Boxes that no longer exist are dropped first, because the results are dereferenced below
    // without a test.
    airDropSupplies.RemoveIf([](const Ref<Engine::SceneObject>& box) { return !box; });
    UnitTracker::GetGameObjectsOutOfWindow(*mainCamera, airDropSupplies, offScreenSupplies);
    for (std::size_t i = 0; i < supplyIndicatorInstanceList.size(); ++i)
        Point(supplyIndicatorInstanceList[i],
              i < offScreenSupplies.size() ? &offScreenSupplies[i]->GetTransform() : nullptr);
}

void MonsterIndicator::Point(const Ref<Arrow>& arrow, const Engine::Transform* target)
{
    if (!arrow)
        return;
    arrow->Owner().SetActive(target != nullptr);
    if (!target)
        return;
    const Vector2 onScreen = mainCamera->WorldToScreenPoint(target->Position()).XY();
    // Without a crossing the arrow stays where it was.
    if (const std::optional<Vector2> crossing = BorderPoint(onScreen))
        arrow->UpdateWidget(Kestrix_UI::UI::ScreenToLocal(*Engine::RectTransform::Of(*this), *crossing, HUDUICamera),
                            Vector2::SignedAngle(Vector2::Up, onScreen - *crossing),
                            Vector3::Distance(plrWorldPos, target->Position()));
}

std::optional<Vector2> MonsterIndicator::BorderPoint(Vector2 target) const
{
    if (!border)
        return std::nullopt;
    const Vector2 lb = border->Min(), rt = border->Max(), lt{lb.x, rt.y}, rb{rt.x, lb.y};
    // Tests the line from target to player against the left, bottom, top and right edges and takes
    // the first hit. On a 1920 by 1080 screen, with the player at (960, 540) and a target at
    // (2820, 540), the right edge gives (1820, 540), and Point's angle is -90. With both ends
    // inside the frame nothing is crossed.
    for (const auto& [from, to] : {std::pair(lb, lt), std::pair(lb, rb), std::pair(lt, rt), std::pair(rb, rt)})
        if (Vector2 crossing; VectorUtilities::TryGetPointOfIntersection2D(target, plrScrPos, from, to, crossing))
            return crossing;
    return std::nullopt;
}

} // namespace Kestrix
