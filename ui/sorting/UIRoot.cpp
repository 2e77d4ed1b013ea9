/*
 * Picks the scaler's match mode once, on creation: a 1080 x 1920 screen (0.5625) keeps the mode it
 * has, a 1536 x 2048 one (0.75) expands.
 */
#include "ui/sorting/UIRoot.h"

#include "engine/Engine.h"
#include "engine/device/Screen.h"
#include "engine/ui/canvas/CanvasScaler.h"

ENGINE_TYPE(UIRoot, Engine::Component);

void UIRoot::OnCreate()
{
    constexpr float widestDesignAspect = 0.564f;
    const Vector2 screen = Engine::Screen::Size();
    const Ref<Engine::CanvasScaler> scaler = GetComponent<Engine::CanvasScaler>();
    if (scaler && screen.x / screen.y > widestDesignAspect)
        scaler->SetScreenMatchMode(Engine::CanvasScaler::ScreenMatchMode::Expand);
}
