#pragma once

#include "engine/scene/SceneObject.h"

#include <array>

namespace Engine {

/// Indexes of a Vector2, as layout and scrolling use them.
namespace Axis {
inline constexpr int Horizontal = 0;
inline constexpr int Vertical = 1;
} // namespace Axis

/// A transform with a rectangle that is placed relative to its parent's. y is up. The local position and the anchored
/// position are two views of one value. Setting an anchor or the pivot keeps the anchored position and the size delta.
class RectTransform : public Transform {
public:
    static void Describe(Type<RectTransform>& type);

    /// A new UI object, on its parent's layer or else the UI layer.
    static Ref<RectTransform> Create(std::string name = "", Ref<Transform> parent = nullptr);
    /// Null when the object has a plain transform.
    static Ref<RectTransform> Of(const SceneObject& object) { return Cast<RectTransform>(&object.GetTransform()); }
    static Ref<RectTransform> Of(const Component& component) { return Of(component.Owner()); }

    Vector2 AnchorMin() const { return _anchorMin; }
    Vector2 AnchorMax() const { return _anchorMax; }
    Vector2 Pivot() const { return _pivot; }
    /// Of the pivot, from the anchors.
    Vector2 AnchoredPosition() const { return _anchoredPosition; }
    Vector3 AnchoredPosition3D() const { return Vector3::From(_anchoredPosition, LocalPosition().z); }
    /// The set size: what the rectangle has beyond the span of its anchors.
    Vector2 SizeDelta() const { return _sizeDelta; }
    /// The bottom left corner from the lower anchor, and the top right one from the upper anchor.
    Vector2 OffsetMin() const { return _anchoredPosition - Vector2::Scale(_sizeDelta, _pivot); }
    Vector2 OffsetMax() const { return OffsetMin() + _sizeDelta; }
    void SetAnchorMin(Vector2 anchor) { SetAnchors(anchor, _anchorMax); }
    void SetAnchorMax(Vector2 anchor) { SetAnchors(_anchorMin, anchor); }
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 pivot);
    void SetAnchoredPosition(Vector2 position) { Place(position, _sizeDelta); }
    void SetAnchoredPosition3D(Vector3 position);
    void SetSizeDelta(Vector2 size) { Place(_anchoredPosition, size); }
    void SetOffsetMin(Vector2 offset) { SetOffsets(offset, OffsetMax()); }
    void SetOffsetMax(Vector2 offset) { SetOffsets(OffsetMin(), offset); }
    void SetOffsets(Vector2 min, Vector2 max);
    /// Gives the resolved rectangle that length, whatever the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);
    /// Anchors one axis to the parent's left or top edge, `inset` away from it.
    void SetInsetAndSize(int axis, float inset, float size);
    void SetLocalPosition(Vector3 position) override;

    /// The resolved rectangle in local space, where the pivot is the origin.
    const Rect& GetRect() const { return _rect; }
    Vector2 Size() const { return _rect.Size(); }
    /// Bottom left, top left, top right, bottom right.
    std::array<Vector3, 4> LocalCorners() const;
    std::array<Vector3, 4> WorldCorners() const;
    /// The box around this rectangle in another transform's local space.
    Rect BoundsIn(const Transform& space) const;

    void OnLoaded() override { Resolve(); }
    void OnEnable() override;
    void OnDisable() override;

protected:
    void OnReparented(Keep) override { Resolve(); }

private:
    friend class LayoutRebuilder;

    void Place(Vector2 anchoredPosition, Vector2 sizeDelta);
    Rect ParentRect() const;
    Vector2 AnchorPoint(const Rect& parent) const;
    void Resolve();
    void AnnounceRect();

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition;
    Vector2 _sizeDelta{100, 100};
    Rect _rect{-50, -50, 100, 100};
    bool _layoutQueued = false;
};

} // namespace Engine
