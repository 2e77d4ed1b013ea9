#pragma once

#include "engine/scene/SceneObject.h"

class UIDragger;

/// Marks its object as a place where a UIDragger can be dropped.
class UIDropper : public Engine::Component {
public:
    static void Describe(Engine::Type<UIDropper>& type);

    /// Reports to the dragger's module, under this control's id.
    void OnDrop(Ref<UIDragger> dragger);

    int controlID = 0;
};
