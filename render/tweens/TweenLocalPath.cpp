/*
 * Moves its transform through way points in local space, with the path's settings given at each
 * play. Ease, loops, delay and the completion callback come from the Tween base through Adopt.
 */
#include "render/tweens/TweenLocalPath.h"

using Engine::PathMode;
using Engine::PathOrientation;
using Engine::PathType;

ENGINE_TYPE(TweenLocalPath, Tween);

void TweenLocalPath::Describe(Engine::Type<TweenLocalPath>& type)
{
    type.Field("wps", &TweenLocalPath::wps)
        .Method("Play", &Tween::Play)
        .Method("Play", Engine::Overload<PathType, int, PathMode, PathOrientation, bool>(&TweenLocalPath::Play))
        .Method("AddPoint", &TweenLocalPath::AddPoint)
        .Method("Clear", &TweenLocalPath::Clear);
}

void TweenLocalPath::Play(PathType pathType, int resolution, PathMode mode, PathOrientation orientType, bool forward)
{
    const Engine::PathOptions options{Engine::Space::Self, pathType, mode, resolution, orientType};
    // `forward` only decides what the completion callback reports; the points are passed in list
    // order either way.
    Adopt(New<Engine::PathTween>(GetTransform(), wps.Snapshot(), duration, options), forward);
}
