/*
 * Rewrites the alpha of the object's image every frame and keeps its colour.
 */
#include "render/colors/UI_OscImageAlpha.h"

#include "engine/ui/graphics/Image.h"
#include "render/colors/Pulse.h"

ENGINE_TYPE(UI_OscImageAlpha, Engine::Component);

void UI_OscImageAlpha::Describe(Engine::Type<UI_OscImageAlpha>& type)
{
    using Self = UI_OscImageAlpha;
    type.Field("freq", &Self::freq).Field("max", &Self::max).Field("min", &Self::min).Holds(&Self::img);
}

void UI_OscImageAlpha::OnCreate()
{
    img = GetComponent<Engine::Image>();
}

void UI_OscImageAlpha::OnFrame()
{
    // With the defaults, alpha is 0 at time 0, 0.5 after a third of a second and 0 again after two
    // thirds.
    if (img)
        img->SetColor(img->GetColor().WithAlpha(Pulse(min, max, freq, Engine::Time::UnscaledNow())));
}
