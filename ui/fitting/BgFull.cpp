/*
 * Divides the screen's size by the design's on each axis and scales the object evenly by the
 * larger ratio over the smaller. A screen of 1280 by 960 against 1280 by 720 gives 1 and 1.333, so
 * a scale of 1.333.
 */
#include "ui/fitting/BgFull.h"

#include "engine/Engine.h"
#include "engine/device/Screen.h"

namespace {
constexpr float SameShapeLimit = 1e-7f;
}

ENGINE_TYPE(BgFull, Engine::Component);

void BgFull::Describe(Engine::Type<BgFull>& type)
{
    type.Field("designWidth", &BgFull::designWidth).Field("designHeight", &BgFull::designHeight);
}

void BgFull::OnStart()
{
    const float across = Engine::Screen::Size().x / static_cast<float>(designWidth);
    const float down = Engine::Screen::Size().y / static_cast<float>(designHeight);
    if (std::abs(across - down) >= SameShapeLimit)
        GetTransform().SetLocalScale(Vector3::One * (std::max(across, down) / std::min(across, down)));
}
