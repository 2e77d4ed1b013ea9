#pragma once

#include "engine/scene/SceneObject.h"

/// Something in a screen that turns the screen's sorting base into a sorting order.
class UISortBase : public Engine::Component {
public:
    static void Describe(Engine::Type<UISortBase>& type);

    /// The screen has been placed. `index` is this node's place among the screen's nodes, depth first.
    virtual void RestSort(int /*baseSort*/, int /*index*/, bool /*isLayer*/) {}
    /// Sets the sorting order directly, until the next placing.
    virtual void SetDepth(int /*depth*/) {}
    virtual int GetDepth() const { return 0; }
};
