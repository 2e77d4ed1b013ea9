#pragma once

#include "engine/core/types/Any.h"
#include "engine/ui/UIBehaviour.h"

class UIScrollView;

/// A vertical list of items with heights of their own, such as a message log, shown by a ring of objects. The script
/// sets an item's height while it fills it; an error in that is logged, and the list goes on. Data indexes count from
/// 1. In a view that is not vertical the ring is only filled.
class UIWrapVarContent : public Engine::UIBehaviour {
public:
    static void Describe(Engine::Type<UIWrapVarContent>& type);

    // Called while the list is asking the script, these five wait for the late frame.

    /// The ring follows if it shows the end; otherwise the script gets a notice for each item.
    void AddNumber(int num);
    /// Only upwards.
    void SetNumber(int num);
    /// Starts again from the first item.
    void DeleteNumber(int num);
    void ScrollTo(int index);
    /// 1 is the top and 0 the bottom, whichever end of the data lies there.
    void ScrollHowMove(int topOrBottom);

private:
    using Operation = void (UIWrapVarContent::*)(int);
    enum Direction { ToStart = -1, ToEnd = 1 };

    /// The longest that the content has been, and the data index that made it so.
    struct Extent {
        float height = 0;
        int index = 0;
    };

    void OnStart() override;
    void OnLateFrame() override;
    void OnDestroy() override;

    /// False when the list is gone, or busy and will run it later.
    bool Admit(Operation operation, int argument);
    void ChangeCount(int count);
    void InitItemStart();
    void EmptyRing();
    bool GrowRing();
    void Ask(int index, const Engine::Any& item);
    void StackLastItem();
    void ExtendContent(bool record);
    bool ItemChangeLocation(Direction direction);
    void ItemChangeLocFunc(Direction direction);
    void OnScroll(Vector2 delta);

    // In UIWrapVarContentJumps.cpp.
    void LocationScrollTo(int index);
    void ShowFirstItems();
    void ShowLastItems();
    void RefillFromStart();
    void RefillAtExtent();

    bool StacksUp() const { return _controlGenerationDir; }
    bool IsRingFull() const { return _currGONum == _maxGONum; }
    /// The item that many places after the first shown.
    Engine::RectTransform& Shown(int offset) const { return *_itemList[(_gameObjectHead + offset) % _currGONum]; }
    Engine::RectTransform& Head() const { return Shown(0); }
    Engine::RectTransform& Tail() const { return Shown(_currGONum - 1); }
    int LastShown() const { return _firstShown + _currGONum - 1; }

    static float Y(const Engine::RectTransform& rect) { return rect.AnchoredPosition().y; }
    static float Height(const Engine::RectTransform& rect) { return rect.SizeDelta().y; }
    static void SetY(Engine::RectTransform& rect, float y) { rect.SetAnchoredPosition({rect.AnchoredPosition().x, y}); }
    static void SetHeight(Engine::RectTransform& rect, float height)
    {
        rect.SetSizeDelta({rect.SizeDelta().x, height});
    }
    /// Puts `item` next to `neighbour`, on the side towards that end of the data.
    void PlaceBeside(Engine::RectTransform& item, const Engine::RectTransform& neighbour, Direction side) const;

    std::vector<Ref<Engine::RectTransform>> _renderItems; ///< Only the first is used.
    Ref<UIScrollView> _scrollRect;                        ///< By default the nearest above.
    float _space = 0;
    bool _controlGenerationDir = false; ///< Stack upwards from the bottom.
    int _maxGONum = 0;

    std::vector<Ref<Engine::RectTransform>> _itemList; ///< The ring, of which `_currGONum` are in use.
    int _currGONum = 0;
    int _gameObjectHead = 0; ///< The ring position of the first item shown.
    int _firstShown = 1;
    int _currMaxNum = 0;
    int _lastMaxNum = 0; ///< Of the `_currMaxNum` items, those already dealt with.
    Extent _panelHight;

    bool _started = false;
    bool _isVertical = false;
    float _viewSize = 0;
    float _lastDelta = 0;
    List<Engine::Any> _eventValue; ///< One array for all events.
    bool _asking = false;
    std::vector<std::pair<Operation, int>> _waiting;
};
