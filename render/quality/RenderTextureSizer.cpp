/*
 * Resizes the texture once, at creation, so AppConst has to hold the final resolution by then.
 */
#include "render/quality/RenderTextureSizer.h"

#include "engine/graphics/RenderTexture.h"
#include "foundation/config/AppConst.h"

ENGINE_TYPE(RenderTextureSizer, Engine::Component);

void RenderTextureSizer::Describe(Engine::Type<RenderTextureSizer>& type)
{
    type.Field("rt", &RenderTextureSizer::rt).Field("decRatio", &RenderTextureSizer::decRatio);
}

void RenderTextureSizer::OnCreate()
{
    // With decRatio 0.5, a configured 1080 by 1920 gives 540 by 960.
    const auto scaled = [this](int pixels) { return Engine::Math::ToInt(decRatio * static_cast<float>(pixels)); };
    if (rt)
        rt->Resize(scaled(AppConst::screenWidth), scaled(AppConst::screenHeight));
}
