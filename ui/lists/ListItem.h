#pragma once

#include "engine/core/types/Any.h"
#include "engine/ui/RectTransform.h"

/// What the lists do alike with their items.
namespace ListItem {

/// The value of an event that asks the script to fill an item: a new array of the index and the item.
Engine::Any FillRequest(int index, Engine::Transform& item);
/// What the template's layout element prefers along the axis, or else its rectangle's length.
float PreferredLength(const Engine::RectTransform& itemTemplate, int axis);
/// Nothing for an item that a script has destroyed.
void SetShown(const Engine::Transform& item, bool shown);
/// For lists that call the script once for every item: throws for a count that would take minutes.
void CheckCount(long long count, int most = 1'000'000);

} // namespace ListItem
