/*
 * Runs a reveal as a small state machine driven by OnFrame: waiting, playing, done. DoPlay moves
 * it to playing and enables the player component, CheckPlay watches it each frame, and Finish
 * marks it done, which lets a step that waits for this one begin.
 */
#include "render/animation/RevealStep.h"

#include "render/animation/Activation.h"

ENGINE_TYPE(RevealStep, Engine::Component);

void RevealStep::Describe(Engine::Type<RevealStep>& type)
{
    type.Field("m_Parent", &RevealStep::m_Parent)
        .Field("FirstDelayTime", &RevealStep::FirstDelayTime)
        .Field("DelayTime", &RevealStep::DelayTime)
        .Field("AniName", &RevealStep::AniName)
        .Field("m_Effect", &RevealStep::m_Effect)
        .Field("m_Effect2", &RevealStep::m_Effect2)
        .Field("m_ActiveObj", &RevealStep::m_ActiveObj)
        .Method("DoPlay", &RevealStep::DoPlay, Engine::TemplateOnly)
        .Method("IsPlayOK", &RevealStep::IsPlayOK)
        .Method("SetPlayQuick", &RevealStep::SetPlayQuick)
        .Method("SetDoYiChu", &RevealStep::SetDoYiChu);
}

void RevealStep::OnCreate()
{
    m_is_DelayOK = m_is_PlayOK = m_is_OnPlay = false;
    DelayTime = m_DTimeInter = FirstDelayTime;
    m_DTime = 0;
    EnablePlayer(false);
}

void RevealStep::OnEnable()
{
    m_is_DelayOK = m_is_PlayOK = m_is_OnPlay = m_is_PlayQuick = false;
    // Once OnCreate has copied a FirstDelayTime of 2 to DelayTime, the first enabling waits 2
    // seconds and zeroes FirstDelayTime; later ones wait for whatever DelayTime then holds.
    m_DTimeInter = FirstDelayTime > 0 ? std::exchange(FirstDelayTime, 0) : DelayTime;
    m_DTime = 0;
    EnablePlayer(false);
}

void RevealStep::OnFrame()
{
    // This comes before the start check, so a step started in this frame is first checked in the
    // next.
    if (m_is_OnPlay)
        CheckPlay();
    if (!m_is_PlayOK && !m_is_DelayOK && (m_is_PlayQuick ? TryQuickStart() : WaitIsOver()))
        DoPlay(AniName);
}

bool RevealStep::WaitIsOver()
{
    m_DTime += Engine::Time::Delta();
    return m_Parent ? IsDone(*m_Parent) : m_DTime >= m_DTimeInter;
}

bool RevealStep::IsDone(const Engine::Transform& object) const
{
    // The match is on the exact dynamic type, and the first such component decides.
    for (const Ref<Engine::Component>& component : object.Owner().Components())
        if (component && &component->GetType() == &GetType())
            return Engine::Cast<RevealStep>(component)->IsPlayOK();
    return false;
}

void RevealStep::DoPlay(const std::string& aniName)
{
    m_DTime = 0;
    // m_is_DelayOK keeps OnFrame from starting the step again, also when a direct call to DoPlay
    // has cut the wait short.
    m_is_DelayOK = m_is_OnPlay = true;
    m_is_PlayOK = false;
    EnablePlayer(true);
    StartAnimation(aniName);
    SetActiveIfSet(m_Effect, true);
    SetActiveIfSet(m_Effect2, true);
}

void RevealStep::Finish()
{
    m_is_PlayOK = true;
    m_is_OnPlay = false;
    SetActiveIfSet(m_ActiveObj, true);
}

void RevealStep::EnablePlayer(bool enabled) const
{
    if (const Ref<Engine::Component> player = Player())
        player->SetEnabled(enabled);
}
