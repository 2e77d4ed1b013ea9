/*
 * Switches an effect on along with its callback, and off again; Release drops the callback here
 * without calling it.
 */
#include "render/materials/RenderBaseEffect.h"

ENGINE_ENUM(ERenderEffect, DissolveEffect, RimLightEffect, LightFadeEffect, AlphaFadeEffect, Skinffect);

void RenderBaseEffect::SetParams(const Engine::Action& callback, const Data&)
{
    m_EnableEffect = true;
    m_FinishedCallback = callback;
}

void RenderBaseEffect::Release()
{
    m_FinishedCallback = nullptr;
    m_EnableEffect = false;
}
