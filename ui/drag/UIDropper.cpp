/*
 * Passes a drop on to the dragger's module as a UIDROP event.
 */
#include "ui/drag/UIDropper.h"

#include "ui/drag/UIDragger.h"

ENGINE_TYPE(UIDropper, Engine::Component);

void UIDropper::Describe(Engine::Type<UIDropper>& type)
{
    type.Field("controlID", &UIDropper::controlID).Method("OnDrop", &UIDropper::OnDrop);
}

void UIDropper::OnDrop(Ref<UIDragger> dragger)
{
    // The target's id goes first, then the dragger's. Without a dragger or its module, nothing is
    // sent.
    if (dragger && dragger->uiMod)
        dragger->uiMod->OnEvent(UIEVENT::UIDROP, controlID, dragger->controlID);
}
