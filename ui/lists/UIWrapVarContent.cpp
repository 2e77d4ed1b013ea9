/*
 * Shows a list of items of differing heights with at most `_maxGONum` objects, used as a ring: the
 * object that leaves at one end is filled again and placed at the other. Items are counted from 1,
 * and `_firstShown` belongs to the ring's head. A change of count goes through Admit and
 * ChangeCount to InitItemStart, which grows the ring, moves it or only sends a notice; scrolling
 * moves it one item at a time. The script fills each item before it is placed, because its height
 * decides the position. Changes of count that the script makes during a fill wait for the late
 * frame.
 */
#include "ui/lists/UIWrapVarContent.h"

#include "engine/Engine.h"
#include "ui/lists/ListItem.h"
#include "ui/scrolling/UIScrollView.h"

using Engine::RectTransform;

ENGINE_TYPE(UIWrapVarContent, Engine::UIBehaviour);

namespace {

/// In place of a data index: an item was appended out of sight.
constexpr int Notice = -1;
/// Nothing is recycled while the list is this near to its resting place.
constexpr float DeadZone = 10;

} // namespace

void UIWrapVarContent::Describe(Engine::Type<UIWrapVarContent>& type)
{
    using W = UIWrapVarContent;
    type.Field("_renderItems", &W::_renderItems, Engine::TemplateOnly)
        .Field("_scrollRect", &W::_scrollRect, Engine::TemplateOnly)
        .Field("_space", &W::_space, Engine::TemplateOnly)
        .Field("_controlGenerationDir", &W::_controlGenerationDir, Engine::TemplateOnly)
        .Field("_maxGONum", &W::_maxGONum, Engine::TemplateOnly)
        .Method("AddNumber", &W::AddNumber)
        .Method("SetNumber", &W::SetNumber)
        .Method("DeleteNumber", &W::DeleteNumber)
        .Method("ScrollTo", &W::ScrollTo)
        .Method("ScrollHowMove", &W::ScrollHowMove)
        .Holds(&W::_itemList, &W::_eventValue);
}

void UIWrapVarContent::AddNumber(int num)
{
    if (!Admit(&UIWrapVarContent::AddNumber, num) || num <= 0)
        return;
    // Added as a 64-bit number, so that the sum can be checked before it could overflow an int.
    ListItem::CheckCount(static_cast<long long>(_currMaxNum) + num);
    ChangeCount(_currMaxNum + num);
}

void UIWrapVarContent::SetNumber(int num)
{
    ListItem::CheckCount(num);
    // This can only lengthen the list; a smaller number is ignored, and DeleteNumber is the way to
    // shorten it.
    if (Admit(&UIWrapVarContent::SetNumber, num) && num >= _currMaxNum)
        ChangeCount(num);
}

void UIWrapVarContent::DeleteNumber(int num)
{
    if (Admit(&UIWrapVarContent::DeleteNumber, num) && num >= 0 && num <= _currMaxNum)
        ChangeCount(_currMaxNum - num);
}

void UIWrapVarContent::OnStart()
{
    if (!_scrollRect)
        _scrollRect = GetComponentInParent<UIScrollView>();
    if (!_scrollRect || _renderItems.empty() || !_renderItems.front() || _maxGONum < 1)
        return;
    _scrollRect->dragEventOn = true;
    _isVertical = _scrollRect->vertical;
    GetRectTransform().SetPivot(StacksUp() ? Vector2::Zero : Vector2::Up);
    // Copies take the pivot over from the template. PlaceBeside relies on an item's position being
    // that of its top edge.
    _renderItems.front()->SetPivot(Vector2::Up);
    _viewSize = _scrollRect->ViewRect().Size()[_isVertical ? Engine::Axis::Vertical : Engine::Axis::Horizontal];
    _scrollRect->onValueChanged.Add({this, &UIWrapVarContent::OnScroll});
    _started = true;
    InitItemStart();
}

void UIWrapVarContent::OnLateFrame()
{
    // The queue is emptied before it is run, so operations that the script asks for meanwhile go
    // into a new one and wait for the next late frame.
    for (const auto& [operation, argument] : std::exchange(_waiting, {}))
        (this->*operation)(argument);
}

void UIWrapVarContent::OnDestroy()
{
    if (_scrollRect)
        _scrollRect->onValueChanged.Remove({this, &UIWrapVarContent::OnScroll});
}

bool UIWrapVarContent::Admit(Operation operation, int argument)
{
    // A change of count in the middle of a fill would alter the ring under the loop that is
    // asking, so it is put off. Its argument is checked when it is run again.
    if (_asking)
        _waiting.emplace_back(operation, argument);
    return !_asking && !IsDestroyed();
}

void UIWrapVarContent::ChangeCount(int count)
{
    const int before = std::exchange(_currMaxNum, count);
    // Before the start only the count is kept; OnStart then makes the items.
    if (!_started)
        return;
    _lastMaxNum = before;
    InitItemStart();
}

/// Deals with the items from `_lastMaxNum` on.
void UIWrapVarContent::InitItemStart()
{
    const int ringSize = std::min(_currMaxNum, _maxGONum);
    if (_currMaxNum < _lastMaxNum) {
        EmptyRing();
        _panelHight = {0, 1};
        // Makes the loop below run once for each object. Cut from 30 items to 12 with 5 objects,
        // it starts at 7 and makes five passes, which show items 1 to 5.
        _lastMaxNum = _currMaxNum - ringSize;
    }
    for (; _lastMaxNum < _currMaxNum && !IsDestroyed(); ++_lastMaxNum) {
        if (_currGONum < ringSize) {
            if (!GrowRing())
                return;
            // The fill comes first, since stacking reads the height that it leaves.
            Ask(LastShown(), Ref<RectTransform>(Tail()));
            StackLastItem();
        } else if (LastShown() == _lastMaxNum) {
            ItemChangeLocation(ToEnd);
        } else {
            Ask(Notice, nullptr);
        }
    }
}

void UIWrapVarContent::EmptyRing()
{
    const int used = std::exchange(_currGONum, 0);
    _gameObjectHead = 0;
    _firstShown = 1;
    // The objects in use are the first ones in `_itemList`, wherever the head is. Hidden ones stay
    // there for GrowRing to take again.
    for (int i = 0; i < used; ++i)
        ListItem::SetShown(*_itemList[i], false);
}

/// Takes one more object into use, as the tail. False when the list or its template is gone.
bool UIWrapVarContent::GrowRing()
{
    if (IsDestroyed() || !_renderItems.front())
        return false;
    const auto ring = _itemList.begin();
    // Brings the head to the front, so that the next entry follows the tail. With the head at 2,
    // objects showing 5, 6, 3, 4 become 3, 4, 5, 6.
    std::rotate(ring, ring + std::exchange(_gameObjectHead, 0), ring + _currGONum);
    if (_currGONum == std::ssize(_itemList))
        _itemList.push_back(Engine::Instantiate(_renderItems.front(), GetTransform()));
    ListItem::SetShown(*_itemList[_currGONum++], true);
    return true;
}

void UIWrapVarContent::Ask(int index, const Engine::Any& item)
{
    if (!_scrollRect)
        return;
    _eventValue.Items() = {index, item};
    _asking = true;
    // An error that got past here would leave `_asking` set, and each later change of count would
    // be put off again and again.
    Engine::Guarded([this] { _scrollRect->Report(UIEVENT::UIEVENT_UIWRAPVARCONTENT_ADD, _eventValue); });
    _asking = false;
}

/// Places the tail, which has just joined the ring.
void UIWrapVarContent::StackLastItem()
{
    if (!_isVertical)
        return;
    if (_currGONum == 1) {
        // Stacking up, the first item's bottom edge lies at 0, so its top is at its own height.
        SetY(Tail(), StacksUp() ? Height(Tail()) : 0);
        SetHeight(GetRectTransform(), 0);
    } else {
        PlaceBeside(Tail(), Shown(_currGONum - 2), ToEnd);
    }
    ExtendContent(!StacksUp());
}

/// Makes the content reach to the far side of the tail.
void UIWrapVarContent::ExtendContent(bool record)
{
    // An item at -290 with a height of 80 reaches down to 80 + 290 = 370. Stacking up, the top
    // edge is itself the reach.
    const float reach = StacksUp() ? Y(Tail()) : Height(Tail()) - Y(Tail());
    if (Height(GetRectTransform()) >= reach)
        return;
    SetHeight(GetRectTransform(), reach);
    if (record)
        _panelHight = {reach, LastShown()};
}

/// Items hang from their top edge, so the distance is the height of the upper one.
void UIWrapVarContent::PlaceBeside(RectTransform& item, const RectTransform& neighbour, Direction side) const
{
    const bool above = (side == ToEnd) == StacksUp();
    // With a gap of 10, an item below a neighbour at -200 that is 80 high goes to -290. An item 50
    // high above a neighbour at 200 goes to 260.
    SetY(item, above ? Y(neighbour) + (Height(item) + _space) : Y(neighbour) - (Height(neighbour) + _space));
}

/// Moves the ring by one item. False when it cannot go that way.
bool UIWrapVarContent::ItemChangeLocation(Direction direction)
{
    const bool atEnd = direction == ToEnd ? LastShown() >= _currMaxNum : _firstShown <= 1;
    // An empty ring must stop here, because the step divides by the number of objects.
    if (atEnd || !_isVertical || _currGONum == 0 || IsDestroyed())
        return false;
    ItemChangeLocFunc(direction);
    return true;
}

void UIWrapVarContent::ItemChangeLocFunc(Direction direction)
{
    const bool toEnd = direction == ToEnd;
    // Both objects are picked before the head moves, since Head and Tail depend on it.
    RectTransform& moved = toEnd ? Head() : Tail();
    const RectTransform& neighbour = toEnd ? Tail() : Head();
    _firstShown += direction;
    // The ring's length is added so that a step back from 0 does not go negative: with 5 objects,
    // (0 + 5 - 1) % 5 = 4, the old tail.
    _gameObjectHead = (_gameObjectHead + _currGONum + direction) % _currGONum;
    Ask(toEnd ? LastShown() : _firstShown, Ref<Engine::SceneObject>(moved.Owner()));
    PlaceBeside(moved, neighbour, direction);
    if (toEnd)
        ExtendContent(true);
}

/// At most one object moves for each change of position.
void UIWrapVarContent::OnScroll(Vector2 delta)
{
    // With fewer items than objects allowed, each item has its own and nothing needs to move.
    if (_currMaxNum < _maxGONum || !_isVertical || _currGONum == 0)
        return;
    const float scrolled = std::abs(Y(GetRectTransform()));
    if (std::abs(scrolled - (StacksUp() ? Height(Tail()) : std::abs(Y(Head())))) < DeadZone)
        return;
    // How far the top item is above the view, and the bottom item below it.
    const float pastTop = StacksUp() ? Y(Tail()) - Height(Tail()) - _viewSize - scrolled
                                     : scrolled - std::abs(Y(Head()) - Height(Head()));
    const float pastBottom = StacksUp() ? scrolled - Y(Head()) : std::abs(Y(Tail())) - _viewSize - scrolled;
    const bool downwards = delta.y < _lastDelta;
    if ((downwards ? pastTop : pastBottom) >= 0)
        ItemChangeLocation(downwards == StacksUp() ? ToStart : ToEnd);
    // Clamped, so that a view springing back from beyond an end still counts as moving towards it:
    // 1.05 and then 1.02 are both compared with 1, and neither reads as downwards.
    _lastDelta = Engine::Math::Clamp01(delta.y);
}
