#pragma once

#include "engine/scene/SceneObject.h"

/// Holds the objects of an item template that the scripts fill.
class UIItem : public Engine::Component {
public:
    static void Describe(Engine::Type<UIItem>& type);

    List<Ref<Engine::SceneObject>> relatedGameObject;
};
