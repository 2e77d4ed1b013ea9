/*
 * Lends text widgets to floating texts and drives their flight. On start it publishes itself,
 * fills one pool for each kind of text, hides the templates and looks up the cameras. A new
 * TextOverlay then asks for a widget and registers itself, and each late frame updates the
 * registered texts until they report that they are done. A widget is free while its text is blank,
 * so there is no call to give one back.
 */
#include "battle/world/overlays/UITextOverlay.h"

#include "battle/world/hud/UIHUD.h"
#include "engine/device/Screen.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/RectTransform.h"
#include "ui/text/UIText.h"

namespace Kestrix {
namespace {

// Both margins are in screen pixels. On a screen of 1920 by 1080, x stays within 50 to 1870 and y
// within 50 to 980.
constexpr float Margin = 50;
constexpr float TopMargin = 100;

const Engine::ResetHook reset([] { UITextOverlay::instance = nullptr; });

} // namespace

ENGINE_TYPE(UITextOverlay, Engine::Component);

void UITextOverlay::Describe(Engine::Type<UITextOverlay>& type)
{
    using T = UITextOverlay;
    type.Field("normalText", &T::normalText)
        .Field("normalTextPoolCount", &T::normalTextPoolCount)
        .Field("critText", &T::critText)
        .Field("critTextPoolCount", &T::critTextPoolCount)
        .Field("msgText", &T::msgText)
        .Field("yOffset", &T::yOffset)
        .Field("flyHeight", &T::flyHeight)
        .Field("randScatterOffset", &T::randScatterOffset)
        .Field("defaultFontSize", &T::defaultFontSize)
        .Field("textDuration", &T::textDuration)
        .Holds(&T::textNormalOverlayList, &T::textCriticalOverlayList, &T::textMsgOverlayList, &T::updatingTexts,
               &T::mainCamera, &T::UICam);
}

void UITextOverlay::OnStart()
{
    instance = this;
    Fill(TextOverlayType::DMG_NORM, normalTextPoolCount);
    Fill(TextOverlayType::DMG_CRIT, critTextPoolCount);
    Fill(TextOverlayType::MSG, 1);
    // Hidden only after the pools are filled. Grow activates each copy itself, so a hidden
    // template can still serve as a source later.
    for (const Ref<UIText>& original : {normalText, critText, msgText})
        if (original)
            original->Owner().SetActive(false);
    mainCamera = Engine::Camera::Main();
    UICam = Kestrix_UI::UIHUD::FindCamera();
}

UITextOverlay::Pool UITextOverlay::PoolOf(TextOverlayType type) const
{
    switch (type) {
    case TextOverlayType::DMG_NORM: return {normalText, textNormalOverlayList, "Text_Norm "};
    case TextOverlayType::DMG_CRIT: return {critText, textCriticalOverlayList, "Text_Crit "};
    // Any kind that is not one of the two damage kinds shares the message pool.
    default: return {msgText, textMsgOverlayList, "Text_Msg "};
    }
}

void UITextOverlay::Fill(TextOverlayType type, int count)
{
    Pool pool = PoolOf(type);
    // Grow adds one widget a turn, which ends the loop. Without a template nothing is made and the
    // pool stays empty.
    while (pool.original && pool.widgets.Count() < count)
        Grow(pool, *pool.original)->GetTransform().SetLocalScale(pool.original->GetTransform().LocalScale());
}

Ref<UIText> UITextOverlay::Grow(Pool& pool, const UIText& source)
{
    // The number in the name is the pool's size before the copy joins it, so the first copy of a
    // normal text is "Text_Norm 0".
    const auto copy = Kestrix_UI::UI::Clone(source.Owner(), pool.prefix + std::to_string(pool.widgets.Count()));
    copy->SetActive(true);
    const auto widget = copy->GetComponent<UIText>();
    // A blank text marks the copy as free, whatever its source was showing.
    widget->SetText("");
    pool.widgets.Add(widget);
    return widget;
}

Ref<UIText> UITextOverlay::GetUnusedTextOverlay(TextOverlayType type)
{
    Pool pool = PoolOf(type);
    // Destroyed widgets go first, since the search below reads the text of each entry and the copy
    // may be made from the first one.
    pool.widgets.RemoveIf([](const Ref<UIText>& widget) { return !widget; });
    for (const Ref<UIText>& widget : pool.widgets)
        if (Engine::Strings::Trim(widget->GetText()).empty())
            return widget;
    // The template is used only when the pool has no widget left. The result is null only when
    // that template is missing too.
    const Ref<UIText> source = pool.widgets.IsEmpty() ? pool.original : pool.widgets[0];
    return source ? Grow(pool, *source) : nullptr;
}

Vector3 UITextOverlay::GetScreenPos(Vector3 world) const
{
    const Vector3 point = mainCamera ? mainCamera->WorldToScreenPoint(world) : Vector3();
    const Vector2 screen = Engine::Screen::Size();
    // The offset is added before the clamp, so it cannot push a text past the margins. Without a
    // main camera the point is zero, which at the default offset of 10 ends up at (50, 50).
    return {Engine::Math::Clamp(point.x, Margin, screen.x - Margin),
            Engine::Math::Clamp(point.y + yOffset, Margin, screen.y - TopMargin), 0};
}

Vector2 UITextOverlay::ToCanvas(Vector3 world) const
{
    // It goes through GetScreenPos, so a point beyond the edge of the screen is converted from its
    // clamped place at the margin.
    return Kestrix_UI::UI::ScreenToLocal(*Engine::RectTransform::Of(*this), GetScreenPos(world).XY(), UICam);
}

Vector3 UITextOverlay::Scatter() const
{
    const auto [x, y, z] = randScatterOffset;
    // Sideways the offset goes both ways, but in height only up: at 1.5, x and z lie between -1.5
    // and 1.5 and y between 0 and 1.5.
    return {Engine::Random::Range(-x, x), Engine::Random::Range(0.0f, y), Engine::Random::Range(-z, z)};
}

void UITextOverlay::AddUpdateText(Ref<TextOverlay> text)
{
    if (text)
        updatingTexts.Add(std::move(text));
}

void UITextOverlay::OnLateFrame()
{
    // Finished texts are dropped before the loop, so the list does not shrink while it is walked.
    // A text that finishes in this frame leaves in the next one.
    updatingTexts.RemoveIf([](const Ref<TextOverlay>& text) { return text->needDelete; });
    for (const Ref<TextOverlay>& text : updatingTexts)
        text->Update();
}

} // namespace Kestrix
