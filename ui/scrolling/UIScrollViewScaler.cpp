/*
 * Turns the distance between two fingers into a scale for the view's content. OnFrame runs Pinch
 * while exactly two touches are down, and switches the view back on in each frame without a touch,
 * so a view that other code disables does not stay off.
 */
#include "ui/scrolling/UIScrollViewScaler.h"

#include "engine/device/Input.h"
#include "ui/scrolling/UIScrollView.h"

namespace Input = Engine::Input;

ENGINE_TYPE(UIScrollViewScaler, Engine::Component);

void UIScrollViewScaler::Describe(Engine::Type<UIScrollViewScaler>& type)
{
    DescribeReporting(type);
    type.Field("scrollView", &UIScrollViewScaler::scrollView)
        .Field("scaleFactor", &UIScrollViewScaler::scaleFactor)
        .Field("_zoomLower", &UIScrollViewScaler::_zoomLower, Engine::TemplateOnly)
        .Field("_zoomUpper", &UIScrollViewScaler::_zoomUpper, Engine::TemplateOnly);
}

void UIScrollViewScaler::OnStart()
{
    if (!scrollView)
        scrollView = GetComponent<UIScrollView>();
}

void UIScrollViewScaler::OnFrame()
{
    if (!scrollView)
        return;
    if (Input::TouchCount() == 2)
        Pinch();
    else if (Input::TouchCount() == 0)
        scrollView->SetEnabled(true);
}

void UIScrollViewScaler::Pinch()
{
    const Engine::Touch first = Input::GetTouch(0);
    const Engine::Touch second = Input::GetTouch(1);
    const float distance = Vector2::Distance(first.position, second.position);
    // `_isMove` is still the previous call's answer here, so the first moving frame after a still
    // one only records its distance.
    const float change = _isMove ? distance - _lastDistance : 0;
    _lastDistance = distance;
    _isMove = first.phase == Engine::TouchPhase::Moved || second.phase == Engine::TouchPhase::Moved;
    if (!_isMove)
        return;
    scrollView->SetEnabled(false);
    ScaleScrollView(change);
}

void UIScrollViewScaler::ScaleScrollView(float value)
{
    if (!scrollView->content)
        return;
    Engine::RectTransform& content = *scrollView->content;
    Vector3 scale = content.LocalScale() + Vector3::One * (scaleFactor * value);
    // Only x is tested, and a clamped scale is uniform: with a factor of 0.01, 50 pixels take 1.8
    // to 2.3, which an upper limit of 2 cuts to 2.
    if (scale.x > _zoomUpper)
        scale = Vector3::One * _zoomUpper;
    else if (scale.x < _zoomLower)
        scale = Vector3::One * _zoomLower;
    content.SetLocalPosition(Vector3::Zero);
    content.SetLocalScale(scale);
}
