#pragma once

#include "engine/ui/graphics/MeshEffect.h"

/// Spreads a text's characters apart, about the side that it is aligned to. Lines are what line feeds make, and blanks
/// and tags count as characters.
class UITextSpacing : public Engine::MeshEffect {
public:
    static void Describe(Engine::Type<UITextSpacing>& type);

    void ModifyMesh(Engine::MeshBuilder& mesh) override;

    float Spacing = 1;
};
