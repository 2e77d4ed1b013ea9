#include "engine/ui/controls/Selectable.h"

#include "engine/core/types/Type.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/graphics/Graphic.h"

namespace Engine {

ENGINE_TYPE(Selectable, UIBehaviour);

void Selectable::Describe(Type<Selectable>& type)
{
    type.Property("interactable", &Selectable::Interactable, &Selectable::SetInteractable, ScriptAndTemplate)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("disabledColor", &Selectable::disabledColor)
        .Method("IsInteractable", &Selectable::IsInteractable)
        .Method("Select", &Selectable::Select)
        .Method("OnPointerDown", &Selectable::OnPointerDown)
        .Method("OnPointerUp", &Selectable::OnPointerUp);
}

void Selectable::SetInteractable(bool interactable)
{
    if (!Change(_interactable, interactable) || !IsCreated())
        return;
    if (!interactable)
        Deselect();
    ShowState();
}

bool Selectable::IsInteractable() const
{
    return _interactable && CanvasGroup::EffectOn(GetTransform()).interactable;
}

bool Selectable::Accepts(const PointerEventData& event) const
{
    return event.button == PointerButton::Left && IsUsable();
}

void Selectable::Select()
{
    EventSystem::Current().SetSelected(Owner());
}

void Selectable::Deselect()
{
    if (EventSystem& events = EventSystem::Current(); events.Selected() == &Owner())
        events.SetSelected(nullptr);
}

void Selectable::OnPointerDown(PointerEventData& event)
{
    if (!Accepts(event))
        return;
    _pressed = true;
    ShowState();
    Select();
}

void Selectable::OnPointerUp(PointerEventData& event)
{
    if (event.button == PointerButton::Left && Change(_pressed, false))
        ShowState();
}

void Selectable::OnCreate()
{
    if (!targetGraphic)
        targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnDisable()
{
    _pressed = false;
    Deselect();
    ShowState();
}

void Selectable::ShowState()
{
    if (targetGraphic)
        targetGraphic->SetTint(IsActive() && !IsInteractable() ? disabledColor
                               : _pressed                      ? pressedColor
                                                               : Color::White);
}

} // namespace Engine
