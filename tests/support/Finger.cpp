/*
 * Plays touches and mouse clicks into the engine's input and runs frames so that they take effect.
 * A Finger remembers its last position, which MoveTo starts from and Release lifts at, so Press
 * comes first.
 */
#include "tests/support/Finger.h"

#include "engine/device/Input.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/Frame.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/events/Raycaster.h"

using namespace Engine;

namespace Testing {

Vector2 Finger::PointOn(const Component& target, Vector2 share)
{
    const RectTransform& rect = *RectTransform::Of(target);
    // The share counts from the rectangle's minimum corner, wherever the pivot is: with Min (-100,
    // -50) and size (200, 100), a share of (0.5, 0.5) gives (0, 0).
    const Vector2 local = rect.GetRect().Min() + Vector2::Scale(rect.Size(), share);
    return RectTransformUtility::WorldToScreenPoint(Canvas::Above(target.GetTransform())->EventCamera(),
                                                    rect.TransformPoint(Vector3::From(local)));
}

Finger& Finger::Press(Vector2 point)
{
    _position = point;
    Input::FeedTouchDown(_id, point);
    return Hold(1);
}

Finger& Finger::MoveTo(Vector2 point, int frames)
{
    const Vector2 start = _position;
    for (int frame = 1; frame <= frames; ++frame) {
        // From x 0 to 100 in 4 frames the steps are 25, 50, 75 and 100.
        _position = Vector2::Lerp(start, point, static_cast<float>(frame) / static_cast<float>(frames));
        Input::FeedTouchMove(_id, _position);
        Hold(1);
    }
    return *this;
}

Finger& Finger::Hold(int frames)
{
    for (int frame = 0; frame < frames; ++frame)
        Frame::Run();
    return *this;
}

Finger& Finger::Release()
{
    Input::FeedTouchUp(_id, _position);
    return Hold(1);
}

void ClickMouse(Vector2 point, int button)
{
    Input::FeedMouseMove(point);
    // Down and up get a frame each, so neither hides the other.
    for (const bool down : {true, false}) {
        Input::FeedMouseButton(button, down);
        Frame::Run();
    }
}

Ref<RectTransform> MakeCanvas()
{
    const Ref<RectTransform> canvas = RectTransform::Create("Canvas");
    canvas->Owner().AddComponent<Canvas>();
    canvas->Owner().AddComponent<GraphicRaycaster>();
    return canvas;
}

} // namespace Testing
