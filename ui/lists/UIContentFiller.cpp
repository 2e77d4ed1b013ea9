/*
 * Starts a row window whose view is the object's own rectangle, and passes its events to a module,
 * tagged with `controlId`. Without a module the window still starts, but its events go nowhere.
 */
#include "ui/lists/UIContentFiller.h"

#include "engine/Engine.h"
#include "ui/modules/UIMod.h"

namespace BrelUI {

ENGINE_TYPE(UIContentFiller, RowWindow);

void UIContentFiller::Describe(Engine::Type<UIContentFiller>& type)
{
    type.Field("_uiMod", &UIContentFiller::_uiMod, Engine::TemplateOnly)
        .Field("controlId", &UIContentFiller::controlId)
        .Field("_isVertical", &UIContentFiller::_isVertical, Engine::TemplateOnly);
}

void UIContentFiller::OnStart()
{
    if (!_uiMod)
        _uiMod = GetComponentInParent<UIMod>();
    Begin(&GetRectTransform());
}

void UIContentFiller::Report(int eventID, const Engine::Any& value)
{
    if (_uiMod)
        _uiMod->OnEvent(eventID, controlId, value);
}

} // namespace BrelUI
