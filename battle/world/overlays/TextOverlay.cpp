/*
 * Shows one floating text from its creation to its fade. The constructor borrows a widget from the
 * manager's pool, fills and places it, and registers the object with the manager. The manager then
 * calls Update each late frame, which pops the scale, lifts the text and fades it. At the end
 * Update blanks the widget, which frees it in the pool, and sets needDelete so that the manager
 * lets go of the object.
 */
#include "battle/world/overlays/TextOverlay.h"

#include "battle/world/hud/UIMainControl.h"
#include "battle/world/overlays/UITextOverlay.h"
#include "ui/text/UIText.h"

namespace Kestrix {
namespace {

constexpr float PopScale = 1.5f;
// How many times each phase of the pop would fit into the flight.
constexpr float ZoomInRate = 6;
// At rate 6 the growth takes a sixth of the flight and at rate 4 the shrinking takes a quarter.
// For a flight of 0.5 s that is about 0.08 s and then 0.125 s.
constexpr float ZoomOutRate = 4;

} // namespace

ENGINE_ENUM(TextOverlayType, DMG_NORM, DMG_CRIT, MSG);
ENGINE_TYPE(TextOverlay);

void TextOverlay::Describe(Engine::Type<TextOverlay>& type)
{
    using Kind = TextOverlayType;
    using Text = const std::string&;
    // The shorter factories fill in what the caller leaves out: MSG for the kind and white for the
    // color.
    type.Constructor<Vector3, Text, Kind, Color, float>()
        .Factory([](Vector3 at, Text message, float scale) {
            return New<TextOverlay>(at, message, Kind::MSG, Color::White, scale);
        })
        .Factory([](Vector3 at, Text message, Color color, float scale) {
            return New<TextOverlay>(at, message, Kind::MSG, color, scale);
        })
        .Factory([](Vector3 at, Text message, Kind kind, float scale) {
            return New<TextOverlay>(at, message, kind, Color::White, scale);
        })
        .Method("Update", &TextOverlay::Update)
        .Field("needDelete", &TextOverlay::needDelete)
        .Field("text", &TextOverlay::text);
}

TextOverlay::TextOverlay(Vector3 position, const std::string& message, TextOverlayType type, Color color, float scale)
{
    const Ref<UITextOverlay> manager = UITextOverlay::instance;
    if (!manager)
        return;
    initedPos = position + manager->Scatter();
    // The switch is tested first, so no widget is looked up while texts are off. An object that
    // returns here is not registered and has no widget, and an Update on it only sets needDelete.
    if (!Kestrix_UI::UIMainControl::EnableTextOverlay() || !(text = manager->GetUnusedTextOverlay(type)))
        return;
    text->SetText(message);
    text->SetColor(color);
    text->SetFontSize(Engine::Math::RoundToInt(static_cast<float>(manager->defaultFontSize) * scale));
    text->GetTransform().SetLocalPosition(manager->GetScreenPos(initedPos));
    defaultScale = text->GetTransform().LocalScale().x;
    manager->AddUpdateText(this);
}

void TextOverlay::Update()
{
    const Ref<UITextOverlay> manager = UITextOverlay::instance;
    if (!manager || !text || needDelete) {
        needDelete = true;
        return;
    }
    // The part of the flight that this frame covers: a frame of 0.02 s in a flight of 0.5 s gives
    // 0.04.
    const float share = Engine::Time::Delta() / manager->textDuration;
    Pop(share);
    if (moveDuration < 1) {
        movedPos.y += manager->flyHeight * Engine::Time::Delta();
        // The start point is projected again each frame, so the text stays with its place in the
        // world when the camera moves. The climb is added afterwards, in canvas units.
        text->GetTransform().SetLocalPosition(Vector3::From(manager->ToCanvas(initedPos) + movedPos));
        // Opaque for the first half, then a linear fade: at 0.75 of the flight alpha is 0.5.
        text->SetColor(text->GetColor().WithAlpha(moveDuration <= 0.5f ? 1 : 2 * (1 - moveDuration)));
        moveDuration += share;
    } else {
        text->SetText("");
        needDelete = true;
    }
}

void TextOverlay::Pop(float share)
{
    // Each phase draws from its progress before advancing it. With a share of 0.04 the growth
    // steps by 0.24, giving 1, 1.12, 1.24, 1.36 and 1.48, and the next frame starts to shrink from
    // 1.5.
    float scale = 1;
    if (zoomInDuration < 1) {
        scale = Engine::Math::Lerp(1, PopScale, zoomInDuration);
        zoomInDuration += share * ZoomInRate;
    } else if (zoomOutDuration < 1) {
        scale = Engine::Math::Lerp(PopScale, 1, zoomOutDuration);
        zoomOutDuration += share * ZoomOutRate;
    }
    text->GetTransform().SetLocalScale(Vector3::One * (scale * defaultScale));
}

} // namespace Kestrix
