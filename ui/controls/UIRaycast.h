#pragma once

#include "engine/ui/graphics/Graphic.h"

/// A graphic that takes hits and draws nothing.
class UIRaycast : public Engine::MaskableGraphic {
public:
    static void Describe(Engine::Type<UIRaycast>& type);

    bool FillColor() const { return _fillColor; }
    /// On, the rectangle is drawn in the graphic's colour after all.
    void SetFillColor(bool fill);

protected:
    void OnPopulateMesh(Engine::MeshBuilder& mesh) override;

private:
    bool _fillColor = false;
};
