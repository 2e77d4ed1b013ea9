/*
 * Derives a rectangle and a local position from anchors, pivot, anchored position and size delta.
 * Most setters store their input and end in Resolve, which works out both results, resolves the
 * children if the rectangle changed, and then tells layout and the UI components. SetLocalPosition
 * runs the other way and derives the anchored position. Values that are not finite are not stored,
 * as they would spread to everything below.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/types/Type.h"
#include "engine/ui/Anchor.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/layout/Layout.h"

namespace Engine {

ENGINE_TYPE(RectTransform, Transform);
ENGINE_ENUM(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
            LowerCenter, LowerRight);

namespace {

bool IsFinite(Vector2 value)
{
    return std::isfinite(value.x) && std::isfinite(value.y);
}

} // namespace

void RectTransform::Describe(Type<RectTransform>& type)
{
    using R = RectTransform;
    type.Property("anchorMin", &R::AnchorMin, &R::SetAnchorMin, ScriptAndTemplate)
        .Property("anchorMax", &R::AnchorMax, &R::SetAnchorMax, ScriptAndTemplate)
        .Property("pivot", &R::Pivot, &R::SetPivot, ScriptAndTemplate)
        .Property("sizeDelta", &R::SizeDelta, &R::SetSizeDelta, ScriptAndTemplate)
        .Property("anchoredPosition", &R::AnchoredPosition, &R::SetAnchoredPosition, ScriptAndTemplate)
        .Property("offsetMin", &R::OffsetMin, &R::SetOffsetMin, ScriptOnly | LoadOnly)
        .Property("offsetMax", &R::OffsetMax, &R::SetOffsetMax, ScriptOnly | LoadOnly)
        .Property("anchoredPosition3D", &R::AnchoredPosition3D, &R::SetAnchoredPosition3D)
        .Property("rect", &R::GetRect)
        .Method("SetSizeWithCurrentAnchors", &R::SetSizeWithCurrentAnchors)
        .Method("GetWorldCorners", [](const R& rect) {
            const auto corners = rect.WorldCorners();
            return std::vector<Vector3>(corners.begin(), corners.end());
        });
}

Ref<RectTransform> RectTransform::Create(std::string name, Ref<Transform> parent)
{
    const Ref<SceneObject> object = SceneObject::Create(std::move(name), parent, TypeOf<RectTransform>());
    object->SetLayer(parent ? parent->Owner().Layer() : Layers::UI);
    const Ref<RectTransform> rect = Of(*object);
    rect->Resolve();
    return rect;
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max)
{
    if (!IsFinite(min) || !IsFinite(max))
        return;
    _anchorMin = min;
    _anchorMax = max;
    Resolve();
}

void RectTransform::SetPivot(Vector2 pivot)
{
    if (!IsFinite(pivot))
        return;
    _pivot = pivot;
    Resolve();
}

void RectTransform::SetAnchoredPosition3D(Vector3 position)
{
    // The base setter stores the new depth without deriving an anchored position. Resolve, which
    // the next call reaches, keeps that z.
    Transform::SetLocalPosition(LocalPosition().WithZ(position.z));
    SetAnchoredPosition(position.XY());
}

void RectTransform::SetOffsets(Vector2 min, Vector2 max)
{
    // The pivot sits at its share of the way between the corners. Offsets (10, 10) and (110, 60)
    // with a pivot of (0.5, 0.5) give the position (60, 35) and the size delta (100, 50).
    Place(min + Vector2::Scale(max - min, _pivot), max - min);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size)
{
    Vector2 sizeDelta = _sizeDelta;
    // Takes off what the anchors already span: with anchors 0 and 1 in a parent 400 wide, a size
    // of 300 needs a size delta of -100.
    sizeDelta[axis] = size - ParentRect().Size()[axis] * (_anchorMax[axis] - _anchorMin[axis]);
    SetSizeDelta(sizeDelta);
}

void RectTransform::SetInsetAndSize(int axis, float inset, float size)
{
    const bool fromLeft = axis == Axis::Horizontal;
    // The anchors are written directly, so that Place resolves just once, with all values set. As
    // y is up, the top edge is anchor 1 and insets count downwards: inset 10, size 40 and pivot
    // 0.5 put the pivot at -10 - 20 = -30, and the top at -10.
    _anchorMin[axis] = _anchorMax[axis] = fromLeft ? 0 : 1;
    Vector2 position = _anchoredPosition;
    Vector2 sizeDelta = _sizeDelta;
    position[axis] = fromLeft ? inset + size * _pivot.x : -inset - size * (1 - _pivot.y);
    sizeDelta[axis] = size;
    Place(position, sizeDelta);
}

void RectTransform::SetLocalPosition(Vector3 position)
{
    // The sum in Resolve, solved for the anchored position. A move leaves the rectangle as it is,
    // so neither the children nor layout need to hear of it.
    const Vector2 anchored = position.XY() - AnchorPoint(ParentRect());
    if (!position.IsFinite() || !IsFinite(anchored))
        return;
    _anchoredPosition = anchored;
    Transform::SetLocalPosition(position);
}

std::array<Vector3, 4> RectTransform::LocalCorners() const
{
    const Vector2 min = _rect.Min();
    const Vector2 max = _rect.Max();
    return {{{min.x, min.y, 0}, {min.x, max.y, 0}, {max.x, max.y, 0}, {max.x, min.y, 0}}};
}

std::array<Vector3, 4> RectTransform::WorldCorners() const
{
    std::array<Vector3, 4> corners = LocalCorners();
    for (Vector3& corner : corners)
        corner = TransformPoint(corner);
    return corners;
}

Rect RectTransform::BoundsIn(const Transform& space) const
{
    // Going up the hierarchy is exact where the way through the world would round, and works at a scale of zero.
    std::array<Vector3, 4> corners = LocalCorners();
    const Transform* step = this;
    for (; step && step != &space; step = step->Parent().Get())
        for (Vector3& corner : corners)
            corner = step->LocalPosition() + step->LocalRotation() * Vector3::Scale(corner, step->LocalScale());
    // The walk passed the root without meeting `space`, so the corners are in world space by now.
    if (!step)
        for (Vector3& corner : corners)
            corner = space.InverseTransformPoint(corner);

    // A rotation on the way can make any corner the outermost one, so all four are compared.
    Vector3 min = corners[0];
    Vector3 max = corners[0];
    for (const Vector3& corner : corners) {
        min = Vector3::Min(min, corner);
        max = Vector3::Max(max, corner);
    }
    return Rect::FromMinMax(min.XY(), max.XY());
}

void RectTransform::OnEnable()
{
    LayoutRebuilder::MarkLayoutForRebuild(*this);
}

void RectTransform::OnDisable()
{
    LayoutRebuilder::MarkLayoutForRebuild(*this);
}

void RectTransform::Place(Vector2 anchoredPosition, Vector2 sizeDelta)
{
    // Each value is checked by itself: a bad position keeps the old one, while a good size still
    // gets through.
    if (IsFinite(anchoredPosition))
        _anchoredPosition = anchoredPosition;
    if (IsFinite(sizeDelta))
        _sizeDelta = sizeDelta;
    Resolve();
}

Rect RectTransform::ParentRect() const
{
    const RectTransform* parent = Cast<RectTransform>(Parent().Get());
    return parent ? parent->_rect : Rect();
}

Vector2 RectTransform::AnchorPoint(const Rect& parent) const
{
    // Finds the pivot's share of the way from the lower to the upper anchor. In a parent from -200
    // to 200, anchors 0 and 1 with a pivot of 0.25 give -200 + 400 * 0.25 = -100.
    return parent.Min() + Vector2::Scale(parent.Size(), _anchorMin + Vector2::Scale(_anchorMax - _anchorMin, _pivot));
}

void RectTransform::Resolve()
{
    const Rect parent = ParentRect();
    const Vector2 position = AnchorPoint(parent) + _anchoredPosition;
    // This has to be the base setter: the override would derive the anchored position back from
    // the sum and could round it.
    if (position.x != LocalPosition().x || position.y != LocalPosition().y)
        Transform::SetLocalPosition(Vector3::From(position, LocalPosition().z));

    const Vector2 size = Vector2::Scale(parent.Size(), _anchorMax - _anchorMin) + _sizeDelta;
    // The pivot is the local origin, so a width of 100 with a pivot of 0.25 runs from -25 to 75.
    const Vector2 min = Vector2() - Vector2::Scale(size, _pivot);
    // The children depend on this rectangle alone, not on where it sits, so an unchanged one ends
    // the walk here.
    if (!IsFinite(min) || !Change(_rect, {min.x, min.y, size.x, size.y}))
        return;
    // Children come before the announcement, so callbacks find the rectangles below already
    // resolved. A child with a plain transform ends the descent, since nothing under it takes its
    // size from here.
    for (Transform* child = FirstChild(); child; child = child->NextSibling())
        if (RectTransform* rect = Cast<RectTransform>(child))
            rect->Resolve();
    AnnounceRect();
}

void RectTransform::AnnounceRect()
{
    // An inactive object is not queued for layout; OnEnable does that when it comes back. The
    // callbacks below run either way.
    if (Owner().ActiveInHierarchy())
        LayoutRebuilder::MarkLayoutForRebuild(*this);
    ForEachCreated(Owner(), &UIBehaviour::OnRectChanged);
}

} // namespace Engine
