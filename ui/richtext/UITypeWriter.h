#pragma once

#include "engine/ui/graphics/MeshEffect.h"
#include "ui/controls/ReportingControl.h"

class UIText;

/// Reveals a UIText glyph by glyph. Until it is played the text is hidden. It never looks for a module itself.
class UITypeWriter : public Engine::MeshEffect, public ReportingControl {
public:
    static void Describe(Engine::Type<UITypeWriter>& type);

    /// What is shown stays until the mesh is next built.
    void Play();
    /// Shows the rest at once, if it is playing.
    void Finish();
    void ModifyMesh(Engine::MeshBuilder& mesh) override;

    bool playOnStart = false;
    int charsPerSecond = 0;
    float delay = 0;
    Engine::Callback<void(int)> onText; ///< With each new count, which at the end may exceed the glyphs.

private:
    void OnStart() override;
    void OnFrame() override;
    void ListVertices(std::span<const Engine::UIVertex> vertices);
    void Reveal(int count);
    bool IsRevealed(std::int64_t listedVertex) const;

    float _Timer = 0;
    bool _Active = false;
    int _LastTextCount = 0;
    std::optional<std::vector<int>> _Vtx; ///< The vertices of the glyphs that have an area; none before the first mesh.
    bool _Rebuild = false;                ///< List them anew for every mesh.
    Ref<UIText> _uiText;
};
