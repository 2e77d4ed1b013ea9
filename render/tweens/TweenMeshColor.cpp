/*
 * Fades the main colour of a line's material between two values, using two free functions as the
 * getter and setter that PlayBetween needs.
 */
#include "render/tweens/TweenMeshColor.h"

#include "engine/graphics/LineRenderer.h"

using Engine::LineRenderer;

ENGINE_TYPE(TweenMeshColor, Tween);

namespace {

Color ColorOf(LineRenderer& line)
{
    return line.GetMaterial()->MainColor();
}

void SetColorOf(LineRenderer& line, Color color)
{
    line.GetMaterial()->SetMainColor(color);
}

} // namespace

void TweenMeshColor::Describe(Engine::Type<TweenMeshColor>& type)
{
    type.Field("startValue", &TweenMeshColor::startValue)
        .Field("endValue", &TweenMeshColor::endValue)
        .Holds(&TweenMeshColor::_line);
}

void TweenMeshColor::OnCreate()
{
    // Found once at creation and reused by each Play, so the line belongs on this object.
    _line = GetComponent<LineRenderer>();
}

void TweenMeshColor::Play(bool forward)
{
    PlayBetween(_line, ColorOf, SetColorOf, startValue, endValue, forward, duration);
}
