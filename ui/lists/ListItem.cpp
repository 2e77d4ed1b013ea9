/*
 * Small helpers for the lists: they pack a request to fill an item, measure a template, show or
 * hide an item, and refuse counts that are too large.
 */
#include "ui/lists/ListItem.h"

#include "engine/Engine.h"
#include "engine/ui/layout/LayoutElement.h"

#include <stdexcept>

namespace ListItem {

Engine::Any FillRequest(int index, Engine::Transform& item)
{
    return List<Engine::Any>{index, Ref<Engine::Transform>(item)};
}

float PreferredLength(const Engine::RectTransform& itemTemplate, int axis)
{
    const Ref<Engine::LayoutElement> element = itemTemplate.GetComponent<Engine::LayoutElement>();
    // A negative preferred length counts as not set, and the rectangle's own length is used. A
    // length of 0 is taken as it is.
    return element && element->Sizes(axis).preferred >= 0 ? element->Sizes(axis).preferred : itemTemplate.Size()[axis];
}

void SetShown(const Engine::Transform& item, bool shown)
{
    if (!item.IsDestroyed())
        item.Owner().SetActive(shown);
}

void CheckCount(long long count, int most)
{
    if (count > most)
        throw std::out_of_range(Engine::Strings::Format("This list takes at most {0} items", most));
}

} // namespace ListItem
