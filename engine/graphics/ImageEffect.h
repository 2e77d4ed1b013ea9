#pragma once

#include "engine/scene/SceneObject.h"

namespace Engine {

class RenderTexture;

/// A component beside a camera that works on its picture. The enabled ones run in component order.
class ImageEffect : public Component {
public:
    virtual void OnBeforeCull() {}
    virtual void OnBeforeRender() {}
    /// It may draw into `source` too. When it draws nothing into `destination`, the source is passed on.
    virtual void OnImageStep(RenderTexture& source, RenderTexture& destination) = 0;
};

} // namespace Engine
