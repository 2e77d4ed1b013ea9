#include "render/animation/AnimatorDelay.h"

#include "engine/animation/Animator.h"
#include "ui/controls/UIImage.h"
#include "ui/modules/UIMod.h"
#include "ui/text/UIText.h"

using Engine::Animator;

ENGINE_TYPE(AnimatorDelay, RevealStep);

namespace {

/// The value of the animator's "Do" for a card that the player has already.
constexpr int DuplicateCard = 10;

bool HasEnded(const Engine::AnimatorStateInfo& state)
{
    return !state.loop && state.normalizedTime >= 1;
}

} // namespace

void AnimatorDelay::Describe(Engine::Type<AnimatorDelay>& type)
{
    type.Field("m_isAutoHide", &AnimatorDelay::m_isAutoHide)
        .Field("m_Sprite", &AnimatorDelay::m_Sprite)
        .Field("mz_Name", &AnimatorDelay::mz_Name)
        .Field("m_Dlg", &AnimatorDelay::m_Dlg);
}

void AnimatorDelay::OnEnable()
{
    RevealStep::OnEnable();
    if (const Ref<Animator> animator = GetComponent<Animator>(); animator && std::exchange(m_isYiChu, false))
        animator->SetInteger("Do", DuplicateCard);
}

Ref<Engine::Component> AnimatorDelay::Player() const
{
    return GetComponent<Animator>();
}

void AnimatorDelay::StartAnimation(const std::string& aniName)
{
    if (const Ref<Animator> animator = GetComponent<Animator>())
        animator->Play(aniName);
}

void AnimatorDelay::CheckPlay()
{
    if (const Ref<Animator> animator = GetComponent<Animator>(); animator && !HasEnded(animator->CurrentState()))
        return;
    Finish();
    if (m_isAutoHide)
        Owner().SetActive(false);
}

void AnimatorDelay::SetRoleInFo(const std::string& N, const std::string& S)
{
    if (mz_Name)
        mz_Name->SetText(N);
    if (m_Sprite && m_Dlg)
        m_Sprite->SetSprite(m_Dlg->GetSprite(S, true));
}
