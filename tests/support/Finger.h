#pragma once

#include "engine/ui/RectTransform.h"

namespace Testing {

/// Drives the UI as a finger would. Each step goes in through the input device and runs one frame.
class Finger {
public:
    explicit Finger(int id = 0) : _id(id) {}

    /// The screen point of a place on a UI object, given in shares of its rectangle from the bottom left.
    static Vector2 PointOn(const Engine::Component& target, Vector2 share = {0.5f, 0.5f});

    Finger& Press(Vector2 point);
    Finger& Press(const Engine::Component& target) { return Press(PointOn(target)); }
    /// In equal steps, one a frame.
    Finger& MoveTo(Vector2 point, int frames = 1);
    Finger& MoveBy(Vector2 pixels, int frames = 1) { return MoveTo(_position + pixels, frames); }
    /// Long enough by default for a drag to end without a fling.
    Finger& Hold(int frames = 60);
    Finger& Release();

    Finger& Tap(Vector2 point) { return Press(point).Release(); }
    Finger& Tap(const Engine::Component& target) { return Tap(PointOn(target)); }

private:
    int _id;
    Vector2 _position;
};

/// Presses and releases a mouse button (0 left, 1 right) over two frames.
void ClickMouse(Vector2 point, int button);

/// A new overlay canvas with a raycaster, on which a unit is a pixel.
Ref<Engine::RectTransform> MakeCanvas();

} // namespace Testing
