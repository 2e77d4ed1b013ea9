#pragma once

#include "engine/ui/scrolling/Scroller.h"

class UIMod;

namespace BrelUI {

class UIScrollSubView;

/// The data source of the scroller on its object: the script chooses each cell's template and fills it, and this keeps
/// every cell's size. Without a module it has no cells.
class UIScroller : public Engine::Component, public Engine::ScrollerDataSource {
public:
    static void Describe(Engine::Type<UIScroller>& type);

    /// Asks for every cell's template again. A cell that was there before keeps its size, even with another template.
    void SetDataNum(int num);
    void JumpTo(int dataIndex, float scrollerOffset, float cellOffset, bool useSpacing, int tweenType, float tweenTime);
    float GetCurrentScrollPos() { return Control().ScrollPosition(); }
    void SetCurrentScrollPos(float pos) { Control().SetScrollPosition(pos); }
    // These two show at the next rebuild, and throw when there is no such cell.
    void ForceSetCellSize(int index, float size) { cellSize[index] = size; }
    void RecoverCellSize(int index) { cellSize[index] = defaultSize[cellIdx[index]]; }
    void ForceSetDirty() { Control().MarkForRebuild(); }

    int GetNumberOfCells(Engine::Scroller& scroller) override;
    float GetCellViewSize(Engine::Scroller&, int dataIndex) override { return cellSize[dataIndex]; }
    Ref<Engine::ScrollerCell> GetCellView(Engine::Scroller& scroller, int dataIndex, int cellIndex) override;

    int controlId = 0;
    List<Ref<UIScrollSubView>> cellPrefabs;

private:
    void OnCreate() override { Connect(); }
    void Connect();
    /// Throws when there is none.
    Engine::Scroller& Control();
    int MainAxis() const;
    void MeasureTemplates();
    int AskTemplateIndex(int dataIndex);
    void Tell(int eventID, const Engine::ScrollerCell& cell);
    void CellViewWillRecycle(Ref<Engine::ScrollerCell> cell);
    void OnCellSizeChange(Ref<UIScrollSubView> cell);

    int _dataNum = 0;
    List<float> defaultSize; ///< By template.
    List<float> cellSize;
    List<int> cellIdx; ///< Each cell's template.
    Ref<UIMod> _uiMod;
    Ref<Engine::Scroller> _scroller;
    bool _loggedBadAnswer = false;
};

} // namespace BrelUI
