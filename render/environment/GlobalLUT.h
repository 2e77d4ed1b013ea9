#pragma once

#include "engine/Engine.h"
#include "engine/graphics/ShaderValues.h"

/// Gives every level material a colour-grading table while it is enabled.
class GlobalLUT : public Engine::Component {
public:
    static void Describe(Engine::Type<GlobalLUT>& type);

    Ref<Engine::Texture> LUT;

private:
    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override;

    Engine::PropertyId global_LUT_ID = "global_LUT";
};
