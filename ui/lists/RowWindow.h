#pragma once

#include "engine/core/types/Any.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {
class LayoutGroup;
class RectOffset;
} // namespace Engine

/// A list or grid of any length that has objects only for a window of rows. The layout group on the same object places
/// them, and is padded at both ends for the rows that are left out. The script fills each item; an error in that is
/// logged, and the list goes on.
class RowWindow : public Engine::UIBehaviour {
public:
    static void Describe(Engine::Type<RowWindow>& type);

    /// Measures a row again; templates given here replace the list's own.
    void InitItemSpace(List<Ref<Engine::RectTransform>> renderItems);
    /// Before the start it only sets the count. Without `forceReCreate` it fills nothing.
    void SetDataNum(int dataNum, bool forceReCreate, bool resetNorPos);
    void DestroyOldItem();
    void UpdatePadding();
    /// Takes a row. The row just past the window counts too.
    bool IsInView(int index) const { return FirstRow() <= index && index <= _currUnitIndex; }
    /// The layout's own padding; null until a row has been measured.
    Ref<Engine::RectOffset> InitPadding() const;
    float Space() const { return _space; }

    void OnCreate() override;
    void OnDestroy() override;

protected:
    virtual const char* LogName() const = 0;
    virtual void Report(int eventID, const Engine::Any& value) = 0;
    /// For SetDataNum with `forceReCreate`.
    virtual void Refill(bool resetNorPos) = 0;

    /// The subclass's start ends with this. Without a view there are no items.
    void Begin(const Engine::RectTransform* view);
    /// Fills the window from row 0.
    void InitShowItem();
    int MainAxis() const { return _isVertical ? Engine::Axis::Vertical : Engine::Axis::Horizontal; }
    bool HasRows() const;
    int FirstRow() const { return _currUnitIndex - _initUnitIndex; }
    /// The length of that many rows, each with its gap.
    float Strides(int rows) const { return _itemSize * static_cast<float>(rows); }
    /// Moves the window as many rows as it takes to cover `distance`: forward when that is positive.
    void Advance(float distance);

    bool _isVertical = false;

private:
    void MeasureRow();
    void MeasureList();
    int RowsOf(int items) const { return items > 0 ? (items - 1) / _constraintCount + 1 : 0; }
    void ProvideItem(int position);
    void UpdateItem(long long index, Engine::Transform& item);
    bool ExchangeRow(bool forward);
    Engine::Sequence ReportInitDone();

    std::vector<Ref<Engine::RectTransform>> _renderItems; ///< Used in turn. They must not be children of the list.
    std::vector<Ref<Engine::RectTransform>> _newGoBak;    ///< Every item, in the order made.
    Ref<Engine::LayoutGroup> _layoutGroup;
    Ref<Engine::RectOffset> _initPadding;
    Ref<Engine::RectOffset> _scrollPadding; ///< The last that the list gave to the layout.
    float _space = 0;
    int _dataNum = 0;
    int _constraintCount = 1;       ///< Items in a row.
    int _dataUnitCount = 0;         ///< Rows of data.
    int _currUnitIndex = 0;         ///< One past the last row shown.
    int _initUnitIndex = 0;         ///< Rows in the window.
    std::optional<float> _viewSize; ///< Known from the start on.
    float _itemSize = 0;            ///< Of a row with its gap.
    float _contentSize = 0;
    float _initUnitSize = 0; ///< Of the rows that have objects.
    unsigned _revision = 0;  ///< Tells a loop that the script it called has changed the list meanwhile.
};
