/*
 * Raises one event from two inputs: a pointer click that passes Accepts, and a submit, which needs
 * only a usable button.
 */
#include "engine/ui/controls/Button.h"

#include "engine/core/types/Type.h"

namespace Engine {

ENGINE_TYPE(Button, Selectable);

void Button::Describe(Type<Button>& type)
{
    type.Field("onClick", &Button::onClick)
        .Method("OnPointerClick", &Button::OnPointerClick)
        .Method("OnSubmit", &Button::OnSubmit);
}

void Button::OnPointerClick(PointerEventData& event)
{
    if (Accepts(event))
        onClick();
}

void Button::OnSubmit()
{
    if (IsUsable())
        onClick();
}

} // namespace Engine
