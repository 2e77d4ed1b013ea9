#pragma once

#include "engine/ui/graphics/MeshEffect.h"

/// Spreads a text's glyphs apart, about the side that it is aligned to. Lines are told by where the glyphs lie, so
/// wrapped ones count too; blanks get no wider.
class CharSpacing : public Engine::MeshEffect {
public:
    static void Describe(Engine::Type<CharSpacing>& type);

    void ModifyMesh(Engine::MeshBuilder& mesh) override;

    float spacing = 1;
};
