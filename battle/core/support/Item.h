#pragma once

#include "engine/core/types/Type.h"

namespace Engine {
class Sprite;
}

namespace Kestrix {

/// What abilities and effects have in common.
class Item : public Engine::Object {
public:
    static void Describe(Engine::Type<Item>& type);

    Item() = default;
    Item(int id, std::string n, Ref<Engine::Sprite> ic) : ID(id), name(std::move(n)), icon(std::move(ic)) {}

    int ID = -1;
    std::string name;
    Ref<Engine::Sprite> icon;
};

} // namespace Kestrix
