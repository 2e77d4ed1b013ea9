/*
 * Remembers in the preferences that the video was shown and, on the first run, activates the
 * video, its UI and the button. The object then waits in OnFrame until SetToDestroy has been
 * called and the video is not playing, and removes itself.
 */
#include "render/fx/CGEffect.h"

#include "engine/device/Preferences.h"
#include "engine/media/VideoPlayer.h"
#include "render/animation/Activation.h"

ENGINE_TYPE(CGEffect, Engine::Component);

constexpr const char* ShownKey = "ShowCG";

void CGEffect::Describe(Engine::Type<CGEffect>& type)
{
    type.Field("m_ShowUI", &CGEffect::m_ShowUI, Engine::TemplateOnly)
        .Field("m_Vp", &CGEffect::m_Vp, Engine::TemplateOnly)
        .Field("m_Btn", &CGEffect::m_Btn, Engine::TemplateOnly)
        .Field("m_ReshowCG", &CGEffect::m_ReshowCG)
        .Method("SetToDestroy", &CGEffect::SetToDestroy)
        .Method("ReShowCG", &CGEffect::ReShowCG);
}

void CGEffect::OnCreate()
{
    if (Engine::Preferences::GetInt(ShownKey) == 1)
        return;
    // Saved first, so that a video that brings the app down does so only once.
    Engine::Preferences::SetInt(ShownKey, 1);
    Engine::Preferences::Save();
    m_isNeedToDestroy = false;
    ReShowCG();
}

// Does not look at the saved mark, so a call from outside shows the video again.
void CGEffect::ReShowCG()
{
    if (!m_ShowUI)
        return;
    if (m_Vp)
        m_Vp->Owner().SetActive(true);
    SetActiveIfSet(m_ShowUI, true);
    SetActiveIfSet(m_Btn, true);
}

void CGEffect::OnFrame()
{
    // Without a video player the object is not removed, even after SetToDestroy.
    if (!m_Vp || m_Vp->IsPlaying() || !m_isNeedToDestroy)
        return;
    SetActiveIfSet(m_ShowUI, false);
    m_Vp->Owner().SetActive(false);
    SetActiveIfSet(m_Btn, false);
    // Must stay last, since this component goes with its owner.
    Engine::DestroyNow(Owner());
}
