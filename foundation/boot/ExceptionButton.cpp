/*
 * Gives an error screen's button its handler; the store address is read at each click, so one set
 * after the screen appeared still counts.
 */
#include "foundation/boot/ExceptionButton.h"

#include "engine/Engine.h"
#include "engine/device/Application.h"
#include "foundation/config/AppConst.h"

ENGINE_TYPE(ExceptionButton, Engine::Component);

void ExceptionButton::Describe(Engine::Type<ExceptionButton>& type)
{
    type.Method("OnClick", &ExceptionButton::OnClick, Engine::TemplateOnly);
}

void ExceptionButton::OnClick()
{
    if (AppConst::shopURL.empty())
        Engine::Application::Quit();
    else
        Engine::Application::OpenUrl(AppConst::shopURL);
}
