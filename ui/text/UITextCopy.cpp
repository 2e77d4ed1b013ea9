/*
 * Adds up frame times and, once past the interval, copies the parent's text. Both controls are
 * looked up once, at creation.
 */
#include "ui/text/UITextCopy.h"

#include "engine/Engine.h"
#include "ui/text/UIText.h"

ENGINE_TYPE(UITextCopy, Engine::Component);

namespace {
constexpr float PollInterval = 0.1f;
}

void UITextCopy::Describe(Engine::Type<UITextCopy>& type)
{
    type.Holds(&UITextCopy::m_Parent, &UITextCopy::m_Text);
}

void UITextCopy::OnCreate()
{
    if (const Ref<Engine::Transform> parent = GetTransform().Parent())
        m_Parent = parent->GetComponent<UIText>();
    m_Text = GetComponent<UIText>();
}

void UITextCopy::OnFrame()
{
    m_Dtime += Engine::Time::Delta();
    // Frames of 0.04 seconds pass 0.1 at the third, so every third one copies.
    if (m_Dtime <= PollInterval)
        return;
    m_Dtime = 0;
    if (m_Parent && m_Text)
        m_Text->SetText(m_Parent->GetText());
}
