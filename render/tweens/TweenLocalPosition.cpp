/*
 * Moves its object between two positions measured from the parent. ToInit puts the object at
 * `from` without playing, and Play hands the transform's accessors to PlayBetween.
 */
#include "render/tweens/TweenLocalPosition.h"

using Engine::Transform;

ENGINE_TYPE(TweenLocalPosition, Tween);

void TweenLocalPosition::Describe(Engine::Type<TweenLocalPosition>& type)
{
    type.Field("from", &TweenLocalPosition::from).Field("to", &TweenLocalPosition::to);
}

void TweenLocalPosition::ToInit()
{
    Tween::ToInit();
    GetTransform().SetLocalPosition(from);
}

void TweenLocalPosition::Play(bool forward)
{
    PlayBetween(Ref<Transform>(GetTransform()), &Transform::LocalPosition, &Transform::SetLocalPosition, from, to,
                forward, duration);
}
