/*
 * Counts frame time up to a random wait, then plays the animation, restarts Effect1 and hides
 * Effect0. The flag isLapai hands over to OnLateFrame, which shows Effect0 again once the animator
 * reports the state "ready".
 */
#include "render/animation/RandPlayAnimatiton.h"

#include "engine/animation/Animator.h"
#include "render/animation/Activation.h"

ENGINE_TYPE(RandPlayAnimatiton, Engine::Component);

void RandPlayAnimatiton::Describe(Engine::Type<RandPlayAnimatiton>& type)
{
    using Self = RandPlayAnimatiton;
    type.Field("m_RandTimeBegin", &Self::m_RandTimeBegin)
        .Field("m_RandTimeEnd", &Self::m_RandTimeEnd)
        .Field("Effect0", &Self::Effect0)
        .Field("Effect1", &Self::Effect1)
        .Holds(&Self::m_Animator);
}

void RandPlayAnimatiton::OnCreate()
{
    m_Animator = GetComponent<Engine::Animator>();
    StartWaiting();
}

void RandPlayAnimatiton::OnEnable()
{
    SetActiveIfSet(Effect1, false);
    SetActiveIfSet(Effect0, true);
}

void RandPlayAnimatiton::StartWaiting()
{
    mDtimeInter = Engine::Random::Range(m_RandTimeBegin, m_RandTimeEnd);
    m_DTime = 0;
}

void RandPlayAnimatiton::OnFrame()
{
    m_DTime += Engine::Time::Delta();
    if (m_DTime < mDtimeInter)
        return;
    // The next wait starts together with the animation, not after it: a wait of 7 seconds and an
    // animation of 2 leave 5 at rest. Without an animator the timer just starts over.
    StartWaiting();
    if (!m_Animator)
        return;
    m_Animator->Play("lapai");
    // Nothing hides Effect1 when the animation ends, so it has to go off first for the activation
    // to count.
    SetActiveIfSet(Effect1, false);
    SetActiveIfSet(Effect1, true);
    SetActiveIfSet(Effect0, false);
    isLapai = true;
}

void RandPlayAnimatiton::OnLateFrame()
{
    if (isLapai && m_Animator && m_Animator->CurrentState().IsName("ready")) {
        isLapai = false;
        SetActiveIfSet(Effect0, true);
    }
}
