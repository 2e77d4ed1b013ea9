#pragma once

#include "render/animation/RevealStep.h"

class AnimatorDelay;

/// A reveal step that plays a clip of the clip list on its object. A special card hands its reveal to an effect object
/// with an AnimatorDelay, and is done when that is.
class AnimationDelay : public RevealStep {
public:
    static void Describe(Engine::Type<AnimationDelay>& type);

    AnimationDelay() : RevealStep("KaPaiFanZhuan") {}

    void DoPlay(const std::string& aniName) override;
    /// Only a special card keeps it.
    void SetDoYiChu(bool isYiChu) override;

    Ref<Engine::Transform> m_Parent2; ///< The parent in quick mode. Enabling clears it.
    Ref<Engine::Transform> m_ZiKaEffectObj;
    Ref<Engine::Transform> m_MaskObj; ///< Shown by a quick special card, and hidden after the last one.
    bool m_isZiKa = false;            ///< It is a special card.
    bool m_isLast = false;
    std::string mz_RoleName;
    std::string mz_RoleIcon;

private:
    void OnEnable() override;
    Ref<Engine::Component> Player() const override;
    void StartAnimation(const std::string& aniName) override;
    void CheckPlay() override;
    bool TryQuickStart() override;

    bool IsSpecialCard() const { return m_isZiKa && m_ZiKaEffectObj; }
    void ShowSpecialCard(AnimatorDelay& effect);
    void FinishSpecialCard(AnimatorDelay& effect);
};
