/*
 * Replaces the anchored position once, at creation, on the axes that are switched on, if the
 * screen's height over its width is small enough.
 */
#include "ui/fitting/UIRepos.h"

#include "engine/Engine.h"
#include "engine/device/Screen.h"
#include "engine/ui/RectTransform.h"

ENGINE_TYPE(UIRepos, Engine::Component);

void UIRepos::Describe(Engine::Type<UIRepos>& type)
{
    type.Field("m_Respect", &UIRepos::m_Respect)
        .Field("m_ResetPos", &UIRepos::m_ResetPos)
        .Field("UseX", &UIRepos::UseX)
        .Field("UseY", &UIRepos::UseY);
}

void UIRepos::OnCreate()
{
    const Ref<Engine::RectTransform> rect = Engine::RectTransform::Of(*this);
    const Vector2 screen = Engine::Screen::Size();
    // With the default limit, 1080 by 1920 gives 1.7778 and moves, while 1080 by 2340 gives 2.167
    // and stays.
    if (!rect || screen.y / screen.x > m_Respect)
        return;
    const Vector2 position = rect->AnchoredPosition();
    rect->SetAnchoredPosition({UseX ? m_ResetPos.x : position.x, UseY ? m_ResetPos.y : position.y});
}
