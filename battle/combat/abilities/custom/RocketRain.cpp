/*
 * Chooses a list of ground points in a rectangle ahead, then fires one rocket at each in turn.
 * Rain drives it: it waits, has ChooseAimPoints fill the list, waits again and works through it.
 * The debug drawing uses the same area functions, so the outline matches the area the points are
 * drawn from.
 */
#include "battle/combat/abilities/custom/RocketRain.h"

#include "battle/core/support/WarnOnce.h"
#include "engine/core/DebugLines.h"

ENGINE_TYPE(RocketRain, Kestrix::CustomAbilityBase);

namespace {

/// All aim points are chosen at once, so a runaway count from downloaded content would hold up the frame or run out
/// of memory. At the default delay this many rounds last over eight minutes.
constexpr int MostRounds = 1000;

} // namespace

void RocketRain::Describe(Engine::Type<RocketRain>& type)
{
    type.Field("borderWidth", &RocketRain::borderWidth, Engine::TemplateOnly)
        .Field("borderHeight", &RocketRain::borderHeight, Engine::TemplateOnly)
        .Field("cellSize", &RocketRain::cellSize, Engine::TemplateOnly)
        .Field("rounds", &RocketRain::rounds, Engine::TemplateOnly)
        .Field("shotDelay", &RocketRain::shotDelay, Engine::TemplateOnly);
}

void RocketRain::OnEnable()
{
    StartSequence(DestroyAfter(Rain()));
}

Engine::Sequence RocketRain::Rain()
{
    // The points depend on where the object stands, so they are chosen after this wait and not on
    // enabling.
    co_await Engine::Seconds(StartDelay);
    ChooseAimPoints();
    co_await Engine::Seconds(StartDelay);
    for (std::size_t round = 0; round < _randPoints.size() && srcUnit; ++round) {
        // This wait precedes the first rocket too: with the defaults the last of five leaves about
        // 2.7 seconds after enabling, 0.2 of it from the two start delays.
        co_await Engine::Seconds(shotDelay);
        if (!srcUnit)
            break;
        const Vector3 point = _randPoints[round];
        const Vector3 toPoint = point - GetTransform().Position();
        // The shot's range is the distance to its point, not the field `range`, which places the
        // area.
        FireShot(GetTransform(), Quaternion::LookRotation(toPoint), toPoint.Magnitude(),
                 New<Kestrix::ShootObjectBase::AimInfo>(point));
    }
}

Vector3 RocketRain::AreaCenter() const
{
    return (GetTransform().Position() + GetTransform().Forward() * range).WithY(0);
}

Vector3 RocketRain::AreaPoint(Vector3 center, float across, float ahead) const
{
    const Vector3 forward = GetTransform().Forward();
    // The cross product shortens as forward tilts up or down, so it is normalized to keep the
    // width true. Facing +z, sideways is -x.
    const Vector3 sideways = Vector3::Cross(forward, Vector3::Up).Normalized();
    return center + sideways * (across - borderWidth / 2) + forward * (ahead - borderHeight / 2);
}

float RocketRain::RandomCellCenter(float border) const
{
    // Avoids a division by zero; with a cell size of 0 the result is 0, the edge of the area. A
    // border of 10 with cells of 5 has 2 cells, whose centres are at 2.5 and 7.5.
    const int cells = cellSize == 0 ? 0 : Engine::Math::ToInt(border / cellSize);
    return cellSize * static_cast<float>(Engine::Random::Range(0, cells)) + cellSize * 0.5f;
}

void RocketRain::ChooseAimPoints()
{
    _center = AreaCenter();
    if (rounds > MostRounds) {
        Kestrix::WarnOnce(Name() + " fires no rockets: its rounds is above " + std::to_string(MostRounds));
        // Drops points left from an earlier enabling as well, so Rain finds an empty list and the
        // object is simply destroyed. A negative count also ends in an empty list, through the max
        // below.
        _randPoints.clear();
        return;
    }
    _randPoints.resize(std::max(rounds, 0));
    for (Vector3& point : _randPoints) {
        const float across = RandomCellCenter(borderWidth);
        const float ahead = RandomCellCenter(borderHeight);
        point = AreaPoint(_center, across, ahead);
    }
}

void RocketRain::OnDebugDraw()
{
    const Vector3 center = AreaCenter();
    const std::array corners{AreaPoint(center, 0, 0), AreaPoint(center, borderWidth, 0),
                             AreaPoint(center, borderWidth, borderHeight), AreaPoint(center, 0, borderHeight)};
    Engine::DebugLines::Draw(GetTransform().Position(), center);
    // The remainder joins the last corner back to the first: for i = 3, (3 + 1) % 4 is 0.
    for (std::size_t i = 0; i < corners.size(); ++i)
        Engine::DebugLines::Draw(corners[i], corners[(i + 1) % corners.size()]);
    for (const Vector3& point : _randPoints)
        Engine::DebugLines::DrawSphere(point, 1);
}
