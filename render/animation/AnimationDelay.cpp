#include "render/animation/AnimationDelay.h"

#include "engine/animation/ClipListAnimation.h"
#include "engine/media/AudioSource.h"
#include "render/animation/Activation.h"
#include "render/animation/AnimatorDelay.h"

using Engine::ClipListAnimation;

ENGINE_TYPE(AnimationDelay, RevealStep);

void AnimationDelay::Describe(Engine::Type<AnimationDelay>& type)
{
    type.Field("m_Parent2", &AnimationDelay::m_Parent2)
        .Field("m_ZiKaEffectObj", &AnimationDelay::m_ZiKaEffectObj)
        .Field("m_MaskObj", &AnimationDelay::m_MaskObj)
        .Field("m_isZiKa", &AnimationDelay::m_isZiKa)
        .Field("m_isLast", &AnimationDelay::m_isLast)
        .Field("mz_RoleName", &AnimationDelay::mz_RoleName)
        .Field("mz_RoleIcon", &AnimationDelay::mz_RoleIcon);
}

void AnimationDelay::OnEnable()
{
    m_Parent2 = nullptr;
    RevealStep::OnEnable();
}

Ref<Engine::Component> AnimationDelay::Player() const
{
    return GetComponent<ClipListAnimation>();
}

void AnimationDelay::SetDoYiChu(bool isYiChu)
{
    if (IsSpecialCard())
        RevealStep::SetDoYiChu(isYiChu);
}

bool AnimationDelay::TryQuickStart()
{
    if (m_Parent2 && !IsDone(*m_Parent2))
        return false;
    m_Parent2 = nullptr;
    return true;
}

void AnimationDelay::DoPlay(const std::string& aniName)
{
    RevealStep::DoPlay(aniName);
    if (IsSpecialCard() && m_is_PlayQuick)
        SetActiveIfSet(m_MaskObj, true);
    if (IsSpecialCard() || m_is_PlayQuick)
        return;
    if (const Ref<Engine::AudioSource> sound = GetComponent<Engine::AudioSource>())
        sound->Play();
}

void AnimationDelay::StartAnimation(const std::string& aniName)
{
    if (const Ref<ClipListAnimation> animation = GetComponent<ClipListAnimation>())
        animation->Play(aniName);
}

void AnimationDelay::CheckPlay()
{
    // An effect object without its step would hold the chain up for good, so such a card ends as a normal one does.
    if (const Ref<AnimatorDelay> effect = IsSpecialCard() ? m_ZiKaEffectObj->GetComponent<AnimatorDelay>() : nullptr) {
        if (effect->IsPlayOK())
            FinishSpecialCard(*effect);
        else if (!effect->Owner().ActiveSelf())
            ShowSpecialCard(*effect);
        return;
    }
    const Ref<ClipListAnimation> animation = GetComponent<ClipListAnimation>();
    if (!animation || !animation->IsPlaying())
        Finish();
}

void AnimationDelay::ShowSpecialCard(AnimatorDelay& effect)
{
    effect.SetRoleInFo(mz_RoleName, mz_RoleIcon);
    Engine::Log::Warning("显示 紫卡 名字=" + mz_RoleName + ",图标=" + mz_RoleIcon);
    effect.SetDoYiChu(m_isYiChu);
    effect.Owner().SetActive(true);
    m_isYiChu = false;
}

void AnimationDelay::FinishSpecialCard(AnimatorDelay& effect)
{
    effect.Owner().SetActive(false);
    effect.SetInit();
    Finish();
    if (m_isLast && m_MaskObj) {
        m_isLast = false;
        m_MaskObj->Owner().SetActive(false);
    }
}
