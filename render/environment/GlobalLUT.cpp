/*
 * Switches a global shader keyword with the component and hands the table to the shaders anew each
 * frame, so a replaced LUT takes effect; disabling clears just the keyword.
 */
#include "render/environment/GlobalLUT.h"

#include "engine/graphics/Shader.h"
#include "engine/graphics/Texture.h"

namespace {

constexpr const char* Keyword = "USE_LUT";

} // namespace

ENGINE_TYPE(GlobalLUT, Engine::Component);

void GlobalLUT::Describe(Engine::Type<GlobalLUT>& type)
{
    type.Field("LUT", &GlobalLUT::LUT);
}

void GlobalLUT::OnEnable()
{
    Engine::Shader::SetKeyword(Keyword, true);
}

void GlobalLUT::OnFrame()
{
    Engine::Shader::Globals().SetTexture(global_LUT_ID, LUT);
}

void GlobalLUT::OnDisable()
{
    Engine::Shader::SetKeyword(Keyword, false);
}
