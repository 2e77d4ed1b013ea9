/*
 * Copies the linked control's text in each frame, and does nothing while either control is
 * missing.
 */
#include "ui/text/UITextLinker.h"

#include "engine/core/types/Type.h"

ENGINE_TYPE(UITextLinker, Engine::Component);

void UITextLinker::Describe(Engine::Type<UITextLinker>& type)
{
    type.Field("LinkText", &UITextLinker::LinkText).Holds(&UITextLinker::text);
}

void UITextLinker::OnFrame()
{
    if (LinkText && text)
        text->SetText(LinkText->GetText());
}
