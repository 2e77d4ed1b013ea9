#pragma once

#include "engine/ui/layout/RectOffset.h"
#include "engine/ui/scrolling/RecyclingView.h"

#include <deque>

namespace Engine {

/// On the top object of a scroller's cell template.
class ScrollerCell : public UIBehaviour {
public:
    static void Describe(Type<ScrollerCell>& type);

    int dataIndex = 0;
    int cellIndex = 0;   ///< The same as the data index, since the scroller does not loop.
    bool active = false; ///< From TakeCell until it has been recycled.
};

class Scroller;

/// A component that gives a scroller its cells.
struct ScrollerDataSource {
    virtual ~ScrollerDataSource() = default;
    virtual int GetNumberOfCells(Scroller& scroller) = 0;
    virtual float GetCellViewSize(Scroller& scroller, int dataIndex) = 0;
    /// A cell from TakeCell, filled; none leaves a gap.
    virtual Ref<ScrollerCell> GetCellView(Scroller& scroller, int dataIndex, int cellIndex) = 0;
};

/// A recycling list whose data source knows the size of every cell beforehand.
class Scroller : public RecyclingView {
public:
    static void Describe(Type<Scroller>& type);

    void SetDataSource(Ref<ScrollerDataSource> source);
    /// In the next late frame, or before a jump, the sizes are read again and the cells in view are refilled.
    void MarkForRebuild() { _rebuild = true; }
    /// For GetCellView. The cell already has its indexes, its size and its active flag.
    Ref<ScrollerCell> TakeCell(ScrollerCell& cellTemplate);

    /// From the start of the list.
    float ScrollPosition() const;
    /// Clamped to the list.
    void SetScrollPosition(float position);
    /// Brings the point at `cellOffset` of the cell to the point at `scrollerOffset` of the view; both are 0..1. With
    /// `useSpacing` the gaps on both sides count as part of the cell. Tween type 0 or no time jumps, any other eases.
    void JumpToDataIndex(int dataIndex, float scrollerOffset, float cellOffset, bool useSpacing, int tweenType,
                         float tweenTime);

    void OnLateFrame() override;

    Ref<RectOffset> padding = New<RectOffset>();
    Callback<void(Ref<ScrollerCell>)> cellWillRecycle;

private:
    struct Glide {
        float from, to, duration, elapsed;
    };

    int CellCount() const { return static_cast<int>(_starts.size()); }
    void RebuildIfMarked();
    void ReadSizes();
    float Reachable(float position) const;
    void AdvanceGlide();
    void ShowCellsInView();
    Ref<ScrollerCell> Fill(int index);
    void Release(ScrollerCell& cell);
    void Recycle(Ref<ScrollerCell> cell);
    void RecycleAll();

    Ref<ScrollerDataSource> _source;
    std::vector<float> _starts;
    std::vector<float> _sizes;
    float _length = 0;
    std::deque<Ref<ScrollerCell>> _shown;
    int _firstIndex = 0;
    int _fillIndex = -1;
    Ref<ScrollerCell> _taken; ///< During a fill.
    std::optional<Glide> _glide;
    bool _rebuild = true;
    bool _updating = false;
};

} // namespace Engine
