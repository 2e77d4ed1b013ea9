/*
 * Adds up frame time from each rewind and, once the sum reaches DyTime, activates the attached
 * object on every further frame, until the next rewind hides it and clears the sum.
 */
#include "foundation/timers/DelayObject.h"

#include "engine/Engine.h"

ENGINE_TYPE(DelayObject, Engine::Component);

void DelayObject::Describe(Engine::Type<DelayObject>& type)
{
    type.Field("DyTime", &DelayObject::DyTime).Field("m_AttachObj", &DelayObject::m_AttachObj);
}

void DelayObject::OnFrame()
{
    m_DTime += Engine::Time::Delta();
    if (m_DTime >= DyTime && m_AttachObj)
        m_AttachObj->Owner().SetActive(true);
}

void DelayObject::Rewind()
{
    if (m_AttachObj)
        m_AttachObj->Owner().SetActive(false);
    m_DTime = 0;
}
