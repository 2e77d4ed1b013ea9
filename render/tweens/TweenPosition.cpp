/*
 * Moves its object between two points in the world, whatever its parent does to local coordinates.
 * ToInit puts it at `from` without playing.
 */
#include "render/tweens/TweenPosition.h"

using Engine::Transform;

ENGINE_TYPE(TweenPosition, Tween);

void TweenPosition::Describe(Engine::Type<TweenPosition>& type)
{
    type.Field("from", &TweenPosition::from).Field("to", &TweenPosition::to);
}

void TweenPosition::ToInit()
{
    Tween::ToInit();
    GetTransform().SetPosition(from);
}

void TweenPosition::Play(bool forward)
{
    PlayBetween(Ref<Transform>(GetTransform()), &Transform::Position, &Transform::SetPosition, from, to, forward,
                duration);
}
