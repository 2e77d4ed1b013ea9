#pragma once

#include "engine/graphics/ImageEffect.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/RenderTexture.h"
#include "render/quality/GraphicQuality.h"

/// Makes bright parts of the picture bleed, at a size that follows the graphics quality.
class MobileBloom : public Engine::ImageEffect {
public:
    static void Describe(Engine::Type<MobileBloom>& type);

    /// Whether the device, the quality level and the UI camera allow it. Makes the material if there is none.
    bool CheckEnable();
    void OnImageStep(Engine::RenderTexture& source, Engine::RenderTexture& destination) override;

    Ref<Engine::Shader> bloomShader;
    Ref<Engine::Material> BloomMaterial;
    Engine::RenderTextureFormat rtFormat = Engine::RenderTextureFormat::Default;
    Color colorMix = Color::White;
    float threshold = 0.25f;
    float intensity = 2.2f; ///< 0 switches it off.
    float blurSize = 3;
    int blurNumber = 4;
    GraphicQuality::Resolution resolution = GraphicQuality::Resolution::Normal; ///< Set at each image step.

private:
    void OnEnable() override;
    void OnStart() override;
};
