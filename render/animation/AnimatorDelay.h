#pragma once

#include "render/animation/RevealStep.h"

class UIImage;
class UIMod;
class UIText;

/// A reveal step that plays a state of the animator on its object. A looping state is never done.
class AnimatorDelay : public RevealStep {
public:
    static void Describe(Engine::Type<AnimatorDelay>& type);

    AnimatorDelay() : RevealStep("ui_chouka_animation") {}

    /// Takes back the report that it is done.
    void SetInit() { m_is_PlayOK = false; }
    /// Shows the role's name `N` and its icon, the sprite `S`.
    void SetRoleInFo(const std::string& N, const std::string& S);

    bool m_isAutoHide = false;
    Ref<UIImage> m_Sprite;
    Ref<UIText> mz_Name;
    Ref<UIMod> m_Dlg; ///< Its resources give the icon.

private:
    void OnEnable() override;
    Ref<Engine::Component> Player() const override;
    void StartAnimation(const std::string& aniName) override;
    void CheckPlay() override;
};
