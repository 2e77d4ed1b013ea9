/*
 * Places an indicator widget, turns its arrow and writes the distance, all from values the caller
 * has worked out. The arrow and the text are optional.
 */
#include "battle/world/indicators/IndicatorArrow.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"

namespace Kestrix::Scripts::UI {

ENGINE_TYPE(IndicatorArrow, Engine::Component);

void IndicatorArrow::Describe(Engine::Type<IndicatorArrow>& type)
{
    type.Field("arrow", &IndicatorArrow::arrow)
        .Field("distText", &IndicatorArrow::distText)
        .Field("circle", &IndicatorArrow::circle)
        .Field("bossIcon", &IndicatorArrow::bossIcon);
}

void IndicatorArrow::UpdateWidget(Vector2 localPosition, float angle, float dist)
{
    // Moves the whole widget, while the angle below goes to the arrow's transform.
    GetTransform().SetLocalPosition(Vector3::From(localPosition));
    if (arrow)
        arrow->SetEulerAngles({0, 0, angle});
    // Keeps one decimal: 12.34 is shown as 12.3m.
    if (distText)
        distText->SetText(Engine::Strings::Format("{0:F1}m", dist));
}

} // namespace Kestrix::Scripts::UI
