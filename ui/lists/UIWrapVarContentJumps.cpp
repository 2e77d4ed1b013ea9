#include "ui/lists/UIWrapVarContent.h"
#include "ui/scrolling/UIScrollView.h"

namespace {

// Normalised positions.
constexpr int Top = 1;
constexpr int Bottom = 0;

} // namespace

void UIWrapVarContent::ScrollTo(int index)
{
    if (!Admit(&UIWrapVarContent::ScrollTo, index) || index <= 0 || index > _currMaxNum)
        return;
    // The item should become the ring's top one. An upward list stops early if it becomes the bottom one.
    const auto topItem = [this] { return StacksUp() ? LastShown() : _firstShown; };
    while (topItem() != index && ItemChangeLocation(topItem() < index ? ToEnd : ToStart))
        if (StacksUp() && _firstShown == index)
            break;
    LocationScrollTo(index);
}

void UIWrapVarContent::ScrollHowMove(int topOrBottom)
{
    if (!Admit(&UIWrapVarContent::ScrollHowMove, topOrBottom) || !_isVertical)
        return;
    if (topOrBottom == (StacksUp() ? Bottom : Top))
        ShowFirstItems();
    else if (topOrBottom == (StacksUp() ? Top : Bottom))
        ShowLastItems();
    if (_scrollRect)
        _scrollRect->SetVerticalNormalizedPosition(static_cast<float>(topOrBottom));
}

/// Brings an item of the ring to the edge of the view at which the list starts.
void UIWrapVarContent::LocationScrollTo(int index)
{
    if (!_isVertical || index < _firstShown || index > LastShown())
        return;
    const Engine::RectTransform& item = Shown(index - _firstShown);
    SetY(GetRectTransform(), StacksUp() ? Height(item) - Y(item) : -Y(item));
}

void UIWrapVarContent::ShowFirstItems()
{
    if (IsRingFull() && _firstShown - 1 > _maxGONum)
        RefillFromStart();
    while (ItemChangeLocation(ToStart)) {
    }
}

void UIWrapVarContent::ShowLastItems()
{
    if (IsRingFull() && _currMaxNum - LastShown() > _maxGONum && _panelHight.index >= _maxGONum)
        RefillAtExtent();
    while (ItemChangeLocation(ToEnd)) {
    }
}

/// A downward list fills no more than covers the view, and goes on with that shorter ring.
void UIWrapVarContent::RefillFromStart()
{
    EmptyRing();
    _panelHight = {};
    while (GrowRing()) {
        Ask(LastShown(), Ref<Engine::SceneObject>(Tail().Owner()));
        StackLastItem();
        if (_panelHight.height >= _viewSize || IsRingFull())
            break;
    }
}

/// Skips to the furthest items whose place is known.
void UIWrapVarContent::RefillAtExtent()
{
    _gameObjectHead = 0;
    _firstShown = _panelHight.index - _maxGONum + 1;
    SetHeight(GetRectTransform(), _panelHight.height);
    for (int i = _maxGONum - 1; i >= 0; --i) {
        Engine::RectTransform& item = Shown(i);
        Ask(_firstShown + i, Ref<Engine::SceneObject>(item.Owner()));
        if (i < _maxGONum - 1)
            PlaceBeside(item, Shown(i + 1), ToStart);
        else
            SetY(item, StacksUp() ? _panelHight.height : Height(item) - _panelHight.height);
    }
}
