/*
 * Moves a transform along straight or curved stretches, at even speed before easing. Begin fixes
 * the start point and measures the path once; each Show then turns progress into a place and the
 * place into a position, and last turns the object and reports way points. Places count stretches,
 * and _distances links them to lengths. Show and its helpers rely on Begin having run.
 */
#include "engine/tween/PathTween.h"

#include "engine/Engine.h"

namespace Engine {

ENGINE_ENUM(PathType, Linear, CatmullRom);
ENGINE_ENUM(PathMode, Ignore, Full3D, TopDown2D, Sidescroller2D);
ENGINE_ENUM(PathOrientation, None, ToPath, LookAtTransform, LookAtPosition);
ENGINE_TYPE(PathTween, Tween);

namespace {

constexpr int HighestResolution = 1000;
/// In stretches: how far behind a place the direction of travel is measured from.
constexpr float HeadingSpan = 0.01f;

} // namespace

PathTween::PathTween(Transform& transform, std::vector<Vector3> points, float seconds, PathOptions options)
    : Tween(transform, seconds), _transform(transform), _points(std::move(points)), _options(std::move(options))
{
    const bool isCurved = _options.type == PathType::CatmullRom;
    // At least 1, since it is a divisor. A straight stretch needs just one piece to be measured.
    _options.resolution = isCurved ? Math::Clamp(_options.resolution, 1, HighestResolution) : 1;
}

PathTween& PathTween::OnWayPoint(Callback<void(int)> callback)
{
    if (!IsDestroyed())
        _onWayPoint = std::move(callback);
    return *this;
}

void PathTween::TearDown()
{
    Tween::TearDown();
    _transform = _options.lookAtTransform = nullptr;
    _onWayPoint = nullptr;
}

void PathTween::Begin()
{
    const Vector3 start = _options.space == Space::Self ? _transform->LocalPosition() : _transform->Position();
    // The current position joins the path unless the first given point equals it, which would make
    // a stretch of no length.
    _addedStart = _points.empty() || _points.front() != start;
    if (_addedStart)
        _points.insert(_points.begin(), start);

    // Entry i is the length up to place i / resolution: 2 stretches at resolution 10 give 21
    // entries.
    _distances = {0};
    const auto measuredPoint = [this](int i) { return PointAt(static_cast<float>(i) / _options.resolution); };
    for (int i = 0; i < StretchCount() * _options.resolution; ++i)
        _distances.push_back(_distances.back() + Vector3::Distance(measuredPoint(i), measuredPoint(i + 1)));
}

void PathTween::Show(float progress, float laps)
{
    // Begin leaves at least one point. A lone point is reported, as index 0, only if it was given.
    if (StretchCount() == 0)
        return ReportWayPoints(_addedStart ? -1 : 0);
    const float place = PlaceAt(progress);
    // Each lap shifts the path by the way from its start to its end, so the next loop goes on
    // where the last one ended.
    const Vector3 position = PointAt(place) + (_points.back() - _points.front()) * laps;
    if (_options.space == Space::Self)
        _transform->SetLocalPosition(position);
    else
        _transform->SetPosition(position);
    // Comes after the move, because the look-at headings start from the transform's current
    // position.
    Orient(place);
    ReportWayPoints(Math::FloorToInt(place) - (_addedStart ? 1 : 0));
}

Vector3 PathTween::PointAt(float place) const
{
    // The last point starts no stretch, so _points[stretch + 1] would lie outside the list.
    if (place >= StretchCount())
        return _points.back();
    const int stretch = std::max(Math::FloorToInt(place), 0);
    const float t = place - stretch;
    const Vector3 from = _points[stretch];
    const Vector3 to = _points[stretch + 1];
    if (_options.type != PathType::CatmullRom)
        return Vector3::LerpUnclamped(from, to, t);

    // The ends are continued straight on.
    const Vector3 before = stretch > 0 ? _points[stretch - 1] : from * 2 - to;
    const Vector3 after = stretch + 1 < StretchCount() ? _points[stretch + 2] : to * 2 - from;
    const Vector3 square = before * 2 - from * 5 + to * 4 - after;
    const Vector3 cube = (from - to) * 3 + after - before;
    return from + (to - before + (square + cube * t) * t) * (t / 2);
}

float PathTween::PlaceAt(float progress) const
{
    const float distance = Math::Clamp01(progress) * _distances.back();
    // Finds the first greater entry, so pieces of no length are passed over. With straight
    // stretches between x = 0, 3 and 4, progress 0.875 is distance 3.5, which is halfway through
    // piece 1: place 1.5.
    const auto later = std::ranges::upper_bound(_distances, distance);
    if (later == _distances.begin() || later == _distances.end())
        return static_cast<float>(StretchCount());
    const auto piece = static_cast<float>(later - _distances.begin() - 1);
    return (piece + Math::InverseLerp(later[-1], *later, distance)) / _options.resolution;
}

Vector3 PathTween::Heading(float place) const
{
    switch (_options.orientation) {
    case PathOrientation::ToPath: {
        // Stays within one stretch, so that a corner does not mix two directions: place 1.005
        // measures from 1, not from 0.995, and place 2 from 1.99.
        const float behind = std::max({place - HeadingSpan, std::ceil(place) - 1, 0.0f});
        const Vector3 travel = (PointAt(behind + HeadingSpan) - PointAt(behind)) / HeadingSpan;
        const Ref<Transform> parent = _options.space == Space::Self ? _transform->Parent() : nullptr;
        return parent ? parent->LocalToWorld().TransformVector(travel) : travel;
    }
    case PathOrientation::LookAtTransform:
        return _options.lookAtTransform ? _options.lookAtTransform->Position() - _transform->Position() : Vector3{};
    case PathOrientation::LookAtPosition: return _options.lookAtPosition - _transform->Position();
    default: return {};
    }
}

void PathTween::Orient(float place)
{
    const Vector3 heading = Heading(place);
    // Without a direction the rotation stays as it is.
    if (heading == Vector3::Zero)
        return;
    // Measured from +x. In a side view, heading (-1, 1) has roll 135 and gives 180 about y and 45
    // about z.
    const float roll = std::atan2(heading.y, heading.x) * Math::RadiansToDegrees;
    if (_options.mode == PathMode::Full3D)
        _transform->SetForward(heading);
    else if (_options.mode == PathMode::Sidescroller2D && heading.x < 0)
        _transform->SetEulerAngles({0, 180, 180 - roll});
    else if (_options.mode == PathMode::Sidescroller2D || _options.mode == PathMode::TopDown2D)
        _transform->SetEulerAngles({0, 0, roll});
}

void PathTween::ReportWayPoints(int reached)
{
    // On the way back, and at the start of a new loop, only the point last passed is reported.
    if (reached < _reached)
        _reached = std::max(reached - 1, -1);
    // A jump from 0 to 3 reports 1, 2 and 3. A callback that kills the tween ends the loop,
    // because TearDown clears _transform.
    while (_reached < reached && _transform)
        _onWayPoint(++_reached);
}

} // namespace Engine
