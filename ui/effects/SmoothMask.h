#pragma once

#include "engine/ui/UIBehaviour.h"

namespace Engine {
class MaskableGraphic;
class Shader;
} // namespace Engine

/// Fades the images and texts below it out toward the edges of its rectangle. It masks those that are active when it
/// is enabled, and each gets a material, and so a draw, of its own.
class SmoothMask : public Engine::UIBehaviour {
public:
    enum class EdgeType { Line = 1 };

    static void Describe(Engine::Type<SmoothMask>& type);

    Ref<Engine::Shader> imageMaskShader;
    Ref<Engine::Shader> textMaskShader;
    Vector4 m_OffsetRect; ///< How far in the fade begins: top, bottom, left, right, in world units.
    Vector4 m_SmoothRect; ///< How wide it is, likewise.
    EdgeType m_EdgeType = EdgeType::Line;
    Ref<Engine::RectTransform> m_CanvasRect; ///< By default the UI root.

private:
    void OnEnable() override;
    void OnFrame() override;
    void GiveMaskMaterial(Engine::MaskableGraphic& graphic) const;
    void WriteProperties(Engine::MaskableGraphic& graphic) const;

    std::vector<Ref<Engine::MaskableGraphic>> m_ChildMaskableGraphicArray; ///< Without the mask's own.
};
