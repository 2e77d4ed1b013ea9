#pragma once

#include "engine/Engine.h"
#include "engine/graphics/ImageEffect.h"

namespace Engine {
class Camera;
class Material;
class Shader;
} // namespace Engine

/// A selective glow: a second camera draws what glows, which is blurred and laid over the picture.
class Glow : public Engine::ImageEffect {
public:
    /// What the picture's size is divided by.
    enum class Resolution { Half = 2, Quarter = 4 };
    /// The pass of `composeMaterial`.
    enum class BlendMode { Additive, Screen };

    static void Describe(Engine::Type<Glow>& type);

    /// Takes the work textures, which are kept until the component is destroyed.
    void InitTexture();
    void BlurAndBlitBuffer(Engine::RenderTexture& rbuffer, Engine::RenderTexture& destination);
    /// The result ends in `a`.
    void BlurBuffer(Engine::RenderTexture& a, Engine::RenderTexture& b);

    void OnBeforeCull() override;
    void OnBeforeRender() override;
    void OnImageStep(Engine::RenderTexture& source, Engine::RenderTexture& destination) override;

    Ref<Engine::Material> blurMaterial;
    Ref<Engine::Material> composeMaterial;
    Ref<Engine::Material> downsampleMaterial;
    Ref<Engine::Material> composeMaxMaterial;
    Ref<Engine::Shader> glowOnly;
    Resolution _rerenderResolution = Resolution::Quarter;
    int downsampleSteps = 2;
    float innerStrength = 1;
    float outerStrength = 1;
    float boostStrength = 1;
    BlendMode blendMode = BlendMode::Additive;

protected:
    /// Sets both cameras; the glow camera is made as a child.
    void OnCreate() override;
    void OnDestroy() override;

    Ref<Engine::Camera> _mainCam;
    Ref<Engine::Camera> _glowCam;

private:
    bool HasMaterials() const;
    void ReleaseTextures();

    Ref<Engine::RenderTexture> targetTex;
    Ref<Engine::RenderTexture> temporary1;
    Ref<Engine::RenderTexture> temporary2;
    std::vector<Ref<Engine::RenderTexture>> _downSamArray; ///< Two for each level that exists.
};
