#pragma once

#include "engine/ui/scrolling/ScrollView.h"
#include "ui/controls/ReportingControl.h"
#include "ui/scrolling/SnapEdges.h"

namespace Engine {
class LayoutGroup;
}

enum class ItemAlignTo { None, Target };

/// The scroll view of the game's lists. It reports to its module, and can snap the items of its content's layout group
/// to a point. Its axis is x when it scrolls horizontally, else y.
class UIScrollView : public Engine::ScrollView, public ReportingControl {
public:
    static void Describe(Engine::Type<UIScrollView>& type);

    /// The lists and helpers around a view report in its name.
    using ReportingControl::Report;

    void SetContentPos(Vector2 pos) { SetContentAnchoredPosition(pos); }
    /// Snaps in the next late frame, to the first or last item when there is no such item.
    void SetAlignItemIndex(int index, bool hasAnim);
    int GetAlignItemIndex() const { return _alignItemIndex; }
    /// Keeps the content between the places of its first and last item. Ignored unless the view snaps.
    void SetForceClamp(bool flag);
    /// The content is longer than the view.
    bool IsCanDrag() const;
    /// A frame later, puts the content that share of its size away from where it started, towards +x or +y.
    void setPositionByPercent(float percent) { StartSequence(delayOneFrame(percent)); }
    Engine::Sequence delayOneFrame(float percent);

    void OnBeginDrag(Engine::PointerEventData& event) override;
    void OnDrag(Engine::PointerEventData& event) override;
    void OnEndDrag(Engine::PointerEventData& event) override;

    void OnCreate() override;
    void OnStart() override;
    void OnLateFrame() override;
    void OnDisable() override;
    void OnDestroy() override;

    bool dragEventOn = false;        ///< Report every change of position.
    bool constractDragOnFit = false; ///< No bouncing while the content fits the view.
    ItemAlignTo alignTo = ItemAlignTo::None;
    Ref<Engine::RectTransform> alignTarget; ///< Items snap to its centre.

private:
    class FitRule;

    int MainAxis() const { return horizontal ? Engine::Axis::Horizontal : Engine::Axis::Vertical; }
    bool Overflows(int axis) const;
    float ContentPosition() const;
    void MoveContentTo(float position);
    void ReportPosition(Vector2 position);

    // In UIScrollViewSnapping.cpp.
    void ReadLayout();
    bool CanAlignTo() const;
    bool HasEdges() const { return _itemAlignEdges && content; }
    void UpdateSnapping();
    void RefreshEdges();
    void MeasureItem();
    void BuildEdges();
    void SnapToRequestedItem();
    void SnapAfterDrag();
    float RestingPosition() const;
    void CaculateTargetPos();
    int CacuItemIndex(int edge);
    float GetTargetPosByTarget(int edge) const;
    void Glide();
    void AlignFinish();
    void ForceClamp();

    Ref<Engine::LayoutGroup> _contentLayout;
    Vector2 _origionPosition;
    bool _isDragging = false;

    SnapEdges::Measures _measures;
    std::optional<SnapEdges> _itemAlignEdges;
    float _alignToPos = 0;
    float _lastSize = 0;
    ItemAlignTo _lastAlignTo = ItemAlignTo::None;
    bool _forceClamp = false;

    int _alignItemIndex = 0;  ///< Asked for, or reached.
    int _itemIndex = 0;       ///< Aimed at.
    bool _startAlign = true;  ///< A snap to `_alignItemIndex` is due.
    bool _cacuTarget = false; ///< A snap is due when the drag has ended.
    bool _isClosing = false;
    bool _hasClosingAnim = false;
    float _targetPos = 0;
    Vector2 closingVelocity;
};
