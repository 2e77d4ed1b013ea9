/*
 * Scrolls a view between two normalised positions, with a duration of its own making.
 */
#include "render/tweens/TweenScroll.h"

#include "engine/ui/scrolling/ScrollView.h"

using Engine::ScrollView;

ENGINE_TYPE(TweenScroll, Tween);

void TweenScroll::Describe(Engine::Type<TweenScroll>& type)
{
    type.Field("from", &TweenScroll::from)
        .Field("to", &TweenScroll::to)
        .Field("durationFactor", &TweenScroll::durationFactor)
        .Holds(&TweenScroll::_scrollRect);
}

void TweenScroll::OnCreate()
{
    _scrollRect = GetComponent<ScrollView>();
}

void TweenScroll::Play(bool forward)
{
    // The factor stretches the common duration: 0.5 seconds with a factor of 2 scrolls for 1
    // second.
    PlayBetween(_scrollRect, &ScrollView::NormalizedPosition, &ScrollView::SetNormalizedPosition, from, to, forward,
                duration * durationFactor);
}
