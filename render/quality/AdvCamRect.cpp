#include "render/quality/AdvCamRect.h"

#include "engine/device/Screen.h"
#include "engine/graphics/Camera.h"

namespace {

/// A little above the column's, so that 9:16 screens are left alone.
constexpr double WidestAspect = 0.564;
constexpr float ColumnAspect = 0.56f;

const Engine::ResetHook resetShares([] { AdvCamRect::m_ScreenWP = AdvCamRect::m_ScreenHP = 1; });

} // namespace

ENGINE_TYPE(AdvCamRect, Engine::Component);

void AdvCamRect::Describe(Engine::Type<AdvCamRect>& type)
{
    type.StaticField("m_ScreenWP", &m_ScreenWP).StaticField("m_ScreenHP", &m_ScreenHP);
}

void AdvCamRect::OnCreate()
{
    // In double precision: in single precision 564 / 1000 lies above 0.564, and such a screen would be narrowed.
    if (static_cast<double>(Engine::Screen::Width()) / Engine::Screen::Height() <= WidestAspect)
        return;
    const auto [width, height] = Engine::Screen::Size();
    const float cut = (width - std::trunc(height * ColumnAspect)) / width;
    m_ScreenWP = 1 - cut;
    if (const Ref<Engine::Camera> camera = GetComponent<Engine::Camera>())
        camera->SetPixelRect({std::trunc(cut * width * 0.5f), 0, std::trunc(m_ScreenWP * width), height});
}
