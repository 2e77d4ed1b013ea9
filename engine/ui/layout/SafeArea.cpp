/*
 * Keeps a rectangle clear of the screen's unsafe margins. The base compares the canvas rectangle
 * and the relative safe area in every frame with the pair kept from the last refresh, and hands
 * both to UpdateSafeArea when either differs. The inset turns those fractions into canvas units
 * and applies them as offsets from its stretched anchors.
 */
#include "engine/ui/layout/SafeArea.h"

#include "engine/core/types/Type.h"
#include "engine/device/Screen.h"
#include "engine/ui/canvas/Canvas.h"

namespace Engine {

ENGINE_TYPE(SafeAreaBehaviour, UIBehaviour);
ENGINE_TYPE(SafeAreaInset, SafeAreaBehaviour);

void SafeAreaBehaviour::Describe(Type<SafeAreaBehaviour>& type)
{
    type.Property("canvasRect", &SafeAreaBehaviour::CanvasRect)
        .StaticProperty("relativeSafeArea", &SafeAreaBehaviour::RelativeSafeArea)
        .Method("Refresh", &SafeAreaBehaviour::Refresh);
}

Rect SafeAreaBehaviour::CanvasRect() const
{
    const Ref<Canvas> canvas = Canvas::Above(GetTransform());
    return canvas ? canvas->RootCanvas().GetRectTransform().GetRect() : Rect::FromMinMax({}, Screen::Size());
}

Rect SafeAreaBehaviour::RelativeSafeArea()
{
    const Rect area = Screen::SafeArea();
    const Vector2 screen = Screen::Size();
    return {area.x / screen.x, area.y / screen.y, area.width / screen.x, area.height / screen.y};
}

void SafeAreaBehaviour::OnFrame()
{
    if (_canvasRect != CanvasRect() || _safeArea != RelativeSafeArea())
        Refresh();
}

void SafeAreaBehaviour::Refresh()
{
    // Both are kept before the call below, so OnFrame compares against exactly what UpdateSafeArea
    // was given.
    _canvasRect = CanvasRect();
    _safeArea = RelativeSafeArea();
    UpdateSafeArea(_canvasRect, _safeArea);
}

void SafeAreaInset::Describe(Type<SafeAreaInset>& type)
{
    type.Field("left", &SafeAreaInset::left)
        .Field("right", &SafeAreaInset::right)
        .Field("top", &SafeAreaInset::top)
        .Field("bottom", &SafeAreaInset::bottom)
        .Field("influence", &SafeAreaInset::influence);
}

void SafeAreaInset::UpdateSafeArea(Rect canvasRect, Rect relativeSafeArea)
{
    // With a canvas 2000 high, a safe area from 0.05 to 0.9 and an influence of 1, the bottom
    // margin is 100 and the top one 200.
    const Vector2 scale = canvasRect.Size() * influence;
    const Vector2 before = Vector2::Scale(relativeSafeArea.Min(), scale);
    const Vector2 after = Vector2::Scale(Vector2::One - relativeSafeArea.Max(), scale);
    RectTransform& rect = GetRectTransform();
    rect.SetAnchors(Vector2::Zero, Vector2::One);
    // The second pair is negative because it leads inwards from the top right anchor.
    rect.SetOffsets({left ? before.x : 0, bottom ? before.y : 0}, {right ? -after.x : 0, top ? -after.y : 0});
}

} // namespace Engine
