/*
 * Bends a scroll view's items by their distance from its centre, measured in view widths.
 * ResetItems collects the items and subscribes to scrolling; from then on each scroll runs Adjust,
 * which reports items in focus and has Bend place each item's first child. The width that offsets
 * are divided by is read once, in OnCreate.
 */
#include "ui/scrolling/ArcContent.h"

#include "engine/ui/layout/Layout.h"
#include "ui/scrolling/UIScrollView.h"

ENGINE_TYPE(ArcContent, Engine::Component);

namespace {

// In view widths from the centre.
constexpr float FocusRange = 0.01f;
constexpr float UnpushedRange = 0.1f;

/// Bending may change what the layout measures.
constexpr int SettlingRounds = 2;

} // namespace

void ArcContent::Describe(Engine::Type<ArcContent>& type)
{
    type.Field("scrollView", &ArcContent::scrollView)
        .Field("arc", &ArcContent::arc)
        .Field("spaceFactor", &ArcContent::spaceFactor)
        .Field("scaleFactor", &ArcContent::scaleFactor)
        .Field("yFactor", &ArcContent::yFactor)
        .Method("ResetItems", &ArcContent::ResetItems)
        .Holds(&ArcContent::_itemList);
}

void ArcContent::ResetItems()
{
    if (!scrollView || !scrollView->content)
        return;
    Engine::RectTransform& content = *scrollView->content;
    _itemList.Items() = content.Children();
    // Removed first, so that repeated calls do not leave the handler subscribed twice.
    scrollView->onValueChanged.Remove({this, &ArcContent::OnValueChanged});
    scrollView->onValueChanged.Add({this, &ArcContent::OnValueChanged});
    for (int round = 0; round < SettlingRounds; ++round) {
        Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
        Adjust();
    }
}

void ArcContent::OnCreate()
{
    if (scrollView)
        _scrollViewWidth = scrollView->GetRectTransform().Size().x;
}

void ArcContent::OnDestroy()
{
    if (scrollView)
        scrollView->onValueChanged.Remove({this, &ArcContent::OnValueChanged});
}

void ArcContent::Adjust()
{
    // scrollView is tested on each round, because a script told of the focus may destroy it.
    for (int index = 0; index < _itemList.Count() && scrollView; ++index) {
        const Ref<Engine::Transform> item = _itemList[index];
        if (!item)
            continue;
        const Engine::Transform& view = scrollView->GetTransform();
        const float offset =
            (view.InverseTransformPoint(item->Position()).x - view.LocalPosition().x) / _scrollViewWidth;
        if (std::abs(offset) <= FocusRange)
            scrollView->Report(UIEVENT::ARCCONTENT_FOCUSON, index);
        if (Engine::Transform* face = item->FirstChild())
            Bend(*face, offset);
    }
}

// At offset 0.5 with the default factors, the face moves 27.5 to the right, its height is 0.25 *
// -400 + 0.5 * 20 = -90, and its scale is 0.5. Below UnpushedRange there is no sideways push.
void ArcContent::Bend(Engine::Transform& face, float offset) const
{
    const float distance = std::abs(offset);
    const float push = distance >= UnpushedRange ? (1 - distance) * spaceFactor : 0;
    const float scale = 1 - distance * scaleFactor;
    face.SetLocalPosition({offset > 0 ? push : -push, offset * offset * arc + (1 - distance) * yFactor, 0});
    face.SetLocalScale({scale, scale, 1});
}
