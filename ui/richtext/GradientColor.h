#pragma once

#include "engine/ui/graphics/Gradient.h"
#include "engine/ui/graphics/MeshEffect.h"

/// Colours each glyph with a gradient, by cutting it into a band between every two colour keys.
class GradientColor : public Engine::MeshEffect {
public:
    static void Describe(Engine::Type<GradientColor>& type);

    void ModifyMesh(Engine::MeshBuilder& mesh) override;

    Engine::Gradient gradient;
    bool isVertical = true; ///< From the top; otherwise from the left.
    bool isMultiplyTextColor = false;

private:
    /// A cut across a glyph.
    using Edge = std::array<Engine::UIVertex, 2>;

    void AddBands(Engine::MeshBuilder& mesh, Edge start, const Edge& far) const;
    Edge Tinted(Edge edge, Color color) const;
    Edge CutAt(const Edge& start, const Edge& far, float time) const;
};
