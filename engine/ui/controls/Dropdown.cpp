/*
 * Offers the options as buttons copied from a template item. Show makes the copies and Hide
 * destroys them, so options changed while the list is open appear at the next Show. Choosing an
 * entry closes the list and goes through SetValue, which updates the caption and raises the event.
 */
#include "engine/ui/controls/Dropdown.h"

#include "engine/Engine.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Text.h"

namespace Engine {

ENGINE_TYPE(Dropdown, Selectable);

void Dropdown::Describe(Type<Dropdown>& type)
{
    type.Field("options", &Dropdown::options)
        .Field("value", &Dropdown::_value, TemplateOnly)
        .Property("value", &Dropdown::Value, &Dropdown::SetValue)
        .Field("captionText", &Dropdown::captionText)
        .Field("list", &Dropdown::list)
        .Field("item", &Dropdown::item)
        .Field("onValueChanged", &Dropdown::onValueChanged)
        .Method("RefreshShownValue", &Dropdown::RefreshShownValue)
        .Method("Show", &Dropdown::Show)
        .Method("Hide", &Dropdown::Hide)
        .Holds(&Dropdown::_items);
}

void Dropdown::SetValue(int value)
{
    // Without options the upper bound is held at 0, so the value becomes 0 and not -1. Before
    // creation the value is stored without an event, and OnEnable shows it later.
    if (!Change(_value, Math::Clamp(value, 0, std::max(options.Count() - 1, 0))) || !IsCreated())
        return;
    RefreshShownValue();
    onValueChanged(_value);
}

void Dropdown::RefreshShownValue()
{
    if (captionText)
        captionText->SetText(options.HasIndex(_value) ? options[_value] : "");
}

void Dropdown::Show()
{
    // Removes the copies of an earlier Show, which would otherwise appear twice.
    Hide();
    if (!list || !item || !IsUsable())
        return;
    // The template stays hidden; AddItem switches on each copy once its label and handler are set.
    item->Owner().SetActive(false);
    for (int i = 0; i < options.Count(); ++i)
        AddItem(i);
    list->SetActive(true);
}

void Dropdown::Hide()
{
    if (list)
        list->SetActive(false);
    // The member is emptied before anything is destroyed, so a Hide called meanwhile finds nothing
    // to destroy again.
    for (const Ref<SceneObject>& shown : std::exchange(_items, {}))
        DestroyNow(shown);
}

void Dropdown::OnPointerClick(PointerEventData& event)
{
    if (!Accepts(event))
        return;
    if (list && list->ActiveSelf())
        Hide();
    else
        Show();
}

void Dropdown::OnEnable()
{
    Selectable::OnEnable();
    Hide();
    RefreshShownValue();
}

void Dropdown::AddItem(int index)
{
    const Ref<Button> button = Instantiate(item, item->GetTransform().Parent());
    if (const Ref<Text> label = button->GetComponentInChildren<Text>(Search::IncludeInactive))
        label->SetText(options[index]);
    button->onClick.Add([self = Ref<Dropdown>(this), index] {
        self->Hide();
        self->SetValue(index);
    });
    _items.emplace_back(button->Owner());
    button->Owner().SetActive(true);
}

} // namespace Engine
