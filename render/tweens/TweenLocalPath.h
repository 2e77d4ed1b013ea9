#pragma once

#include "engine/tween/PathTween.h"
#include "render/tweens/Tween.h"

/// Moves its object through local way points that the scripts add.
class TweenLocalPath : public Tween {
public:
    static void Describe(Engine::Type<TweenLocalPath>& type);

    /// The play with one argument moves nothing.
    using Tween::Play;
    /// `forward` only chooses the value that onComplete gets: the path is never reversed.
    void Play(Engine::PathType pathType, int resolution, Engine::PathMode mode, Engine::PathOrientation orientType,
              bool forward);
    void AddPoint(Vector3 v) { wps.Add(v); }
    void Clear() { wps.Clear(); }

    List<Vector3> wps; ///< A template's points are dropped at creation.

private:
    void OnCreate() override { wps = {}; }
};
