/*
 * Ties components to the tween animation on the same object. TweenCompletionHook looks it up at
 * start, puts its own OnComplete in the animation's onComplete slot and empties the slot when
 * destroyed; the classes derived from it supply only the reaction. PlimoCtl is separate and
 * follows enabling and disabling instead.
 */
#include "render/tweens/TweenAnimationHooks.h"

#include "engine/tween/TweenAnimation.h"

using Engine::TweenAnimation;

ENGINE_TYPE(TweenCompletionHook, Engine::Component);
ENGINE_ENUM(PlimoComplete::AniType, Active, Scale);
ENGINE_TYPE(PlimoComplete, TweenCompletionHook);
ENGINE_TYPE(PlimoMoveAndShow, TweenCompletionHook);
ENGINE_TYPE(PlimoCtl, Engine::Component);

void TweenCompletionHook::Describe(Engine::Type<TweenCompletionHook>& type)
{
    type.Holds(&TweenCompletionHook::ani);
}

void TweenCompletionHook::OnStart()
{
    ani = GetComponent<TweenAnimation>();
    if (ani)
        ani->onComplete = {this, &TweenCompletionHook::OnComplete};
}

void TweenCompletionHook::OnDestroy()
{
    if (ani)
        ani->onComplete = nullptr;
}

void PlimoComplete::Describe(Engine::Type<PlimoComplete>& type)
{
    type.Field("IsActive", &PlimoComplete::IsActive).Field("Type", &PlimoComplete::Type);
}

void PlimoComplete::OnComplete(Ref<TweenAnimation> animation)
{
    // IsActive matters only for Active; with Scale the object's active state is left alone.
    if (Type == AniType::Scale)
        animation->GetTransform().SetLocalScale(Vector3::One);
    else if (Type == AniType::Active)
        animation->Owner().SetActive(IsActive);
}

void PlimoMoveAndShow::Describe(Engine::Type<PlimoMoveAndShow>& description)
{
    // In a template "type" names the component's class, so the field has a second name there.
    description.Field("type", &PlimoMoveAndShow::type)
        .Field("completionType", &PlimoMoveAndShow::type, Engine::LoadOnly);
}

void PlimoMoveAndShow::OnComplete(Ref<TweenAnimation> animation)
{
    if (type == Show) {
        animation->Owner().SetActive(true);
        // Changes the component's own field, so only the first completion shows the object and
        // later ones hide it. A value other than Show or Hide does nothing.
        type = Hide;
    } else if (type == Hide) {
        animation->Owner().SetActive(false);
    }
}

void PlimoCtl::OnEnable()
{
    if (const Ref<TweenAnimation> animation = GetComponent<TweenAnimation>())
        animation->Play();
}

void PlimoCtl::OnDisable()
{
    // Done on disabling, so that the Play in the next OnEnable starts on a new tween.
    if (const Ref<TweenAnimation> animation = GetComponent<TweenAnimation>())
        animation->RecreateTween();
}
