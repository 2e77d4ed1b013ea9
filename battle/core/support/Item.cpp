/*
 * Describes a plain value object to the type system, with its three fields and a constructor that
 * takes ID, name and icon in that order.
 */
#include "battle/core/support/Item.h"

#include "engine/graphics/Sprite.h"

namespace Kestrix {

ENGINE_TYPE(Item);

void Item::Describe(Engine::Type<Item>& type)
{
    type.Constructor<int, std::string, Ref<Engine::Sprite>>()
        .Field("ID", &Item::ID)
        .Field("name", &Item::name)
        .Field("icon", &Item::icon);
}

} // namespace Kestrix
