/*
 * Works out the scale factor for a screen size from a fixed number or a reference resolution. The
 * setters store their value and then have the canvas on the same object fit itself to the screen
 * again.
 */
#include "engine/ui/canvas/CanvasScaler.h"

#include "engine/core/types/Type.h"
#include "engine/ui/canvas/Canvas.h"

namespace Engine {

ENGINE_TYPE(CanvasScaler, UIBehaviour);
ENGINE_ENUM(CanvasScaler::ScaleMode, ConstantPixelSize, ScaleWithScreenSize);
ENGINE_ENUM(CanvasScaler::ScreenMatchMode, MatchWidthOrHeight, Expand, Shrink);

void CanvasScaler::Describe(Type<CanvasScaler>& type)
{
    using S = CanvasScaler;
    type.Order(EngineOrder)
        .Property("uiScaleMode", &S::GetScaleMode, &S::SetScaleMode, ScriptAndTemplate)
        .Property("scaleFactor", &S::ScaleFactor, &S::SetScaleFactor, ScriptAndTemplate)
        .Property("referenceResolution", &S::ReferenceResolution, &S::SetReferenceResolution, ScriptAndTemplate)
        .Property("screenMatchMode", &S::GetScreenMatchMode, &S::SetScreenMatchMode, ScriptAndTemplate)
        .Property("matchWidthOrHeight", &S::MatchWidthOrHeight, &S::SetMatchWidthOrHeight, ScriptAndTemplate);
}

void CanvasScaler::SetScaleMode(ScaleMode mode)
{
    _scaleMode = mode;
    Apply();
}

void CanvasScaler::SetScaleFactor(float factor)
{
    _scaleFactor = factor;
    Apply();
}

void CanvasScaler::SetReferenceResolution(Vector2 resolution)
{
    _referenceResolution = resolution;
    Apply();
}

void CanvasScaler::SetScreenMatchMode(ScreenMatchMode mode)
{
    _screenMatchMode = mode;
    Apply();
}

void CanvasScaler::SetMatchWidthOrHeight(float match)
{
    _matchWidthOrHeight = Math::Clamp01(match);
    Apply();
}

float CanvasScaler::FactorFor(Vector2 screenSize) const
{
    if (_scaleMode == ScaleMode::ConstantPixelSize)
        return _scaleFactor;
    // Both sides of the reference resolution are divisors, so neither may be zero.
    const float byWidth = screenSize.x / _referenceResolution.x;
    const float byHeight = screenSize.y / _referenceResolution.y;
    // For a 1440 by 1280 screen and a 720 by 1280 reference the ratios are 2 and 1. Expand takes
    // 1, so the whole reference fits; Shrink takes 2; a match of 0.5 gives their geometric mean,
    // about 1.41.
    switch (_screenMatchMode) {
    case ScreenMatchMode::Expand: return std::min(byWidth, byHeight);
    case ScreenMatchMode::Shrink: return std::max(byWidth, byHeight);
    default: return std::pow(byWidth, 1 - _matchWidthOrHeight) * std::pow(byHeight, _matchWidthOrHeight);
    }
}

void CanvasScaler::Apply()
{
    // An inactive scaler leaves the canvas alone; values set meanwhile take effect through
    // OnEnable.
    if (const Ref<Canvas> canvas = IsActive() ? GetComponent<Canvas>() : nullptr)
        canvas->FitToScreen();
}

} // namespace Engine
